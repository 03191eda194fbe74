#pragma once

#include "domain-types/src/range_records.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellIdRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangePosRaw);
