#pragma once

// {"row":0,"col":27,"rowAbsolute":false,"colAbsolute":true}, or the four values
// as an array in that order.

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::cell::A1CellRef);
