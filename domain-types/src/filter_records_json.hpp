#pragma once

#include "domain-types/src/filter_records.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::FilterType);
ZEM_JSON_CODEC(zem::domain::FilterLogic);
ZEM_JSON_CODEC(zem::domain::TopBottomDirection);
ZEM_JSON_CODEC(zem::domain::TopBottomBy);
ZEM_JSON_CODEC(zem::domain::FilterOperator);
ZEM_JSON_CODEC(zem::domain::DynamicFilterRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::FilterCondition);
