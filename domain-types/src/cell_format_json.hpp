#pragma once

// CellFormat travels as JSON text with `fontSize` in points; written compact,
// or in the full form (Form::full) that writes every key, null when absent.

#include "domain-types/src/cell_borders_json.hpp"
#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/gradient_fill_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellFormat);
