#pragma once

// SheetRange travels as "SheetRangeRaw"; reading orders its corners.

#include "domain-types/src/sheet_range.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::SheetRange);
