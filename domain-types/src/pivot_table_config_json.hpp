#pragma once

#include "domain-types/src/pivot_location_json.hpp"
#include "domain-types/src/pivot_table_config.hpp"
#include "domain-types/src/sheet_range_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::PivotTableConfig);
