#pragma once

// A colour travels as its text; a text that is no colour is refused with
// "invalid color: <text>: <why>".

#include "domain-types/src/hex_color.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::HexColor);
