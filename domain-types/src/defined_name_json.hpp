#pragma once

// A defined name as JSON text, the second form a "namedRanges" entry may take.

#include "domain-types/src/workbook_records.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::DefinedName);
