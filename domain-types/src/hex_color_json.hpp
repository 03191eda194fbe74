#pragma once

// A colour travels as its text; a text that is no colour is refused with
// "invalid color: <text>: <why>".

#include <string>

#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "platform/json/src/codec.hpp"

namespace zem::domain {

using HexColor = value::Rgba;

// "#rrggbb" when opaque, otherwise "#aarrggbb", lowercase.
std::string hex_color_text(HexColor color);

}  // namespace zem::domain

ZEM_JSON_CODEC(zem::domain::HexColor);
