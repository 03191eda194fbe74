#pragma once

// The JSON form of values: plain JSON for numbers, texts, booleans and Null,
// {"type":"error","value":<kind name>[,"message":<text>]} for errors, a list
// of rows for arrays.

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::value::CellValue);
