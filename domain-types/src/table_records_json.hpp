#pragma once

#include "domain-types/src/stored_table.hpp"
#include "domain-types/src/table_spec.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::TotalsFunction);
ZEM_JSON_OBJECT_CODEC(zem::domain::TableColumn);
ZEM_JSON_OBJECT_CODEC(zem::domain::TableColumnSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::TableSortCondition);
ZEM_JSON_OBJECT_CODEC(zem::domain::TableSortState);
ZEM_JSON_OBJECT_CODEC(zem::domain::ValuesFilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::CustomFilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::CustomFiltersSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::Top10FilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::DynamicFilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::ColorFilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::IconFilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::FilterSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::FilterColumnSpec);
