#pragma once

// SheetRange travels as "SheetRangeRaw"; reading orders its corners.

#include "domain-types/src/sheet_range.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::SheetRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::CellIdRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangePosRaw);
