#pragma once

#include "domain-types/src/binding_records_json.hpp"
#include "domain-types/src/binding_requests.hpp"
#include "domain-types/src/sort_fill_records_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CreateBindingInput);
ZEM_JSON_OBJECT_CODEC(zem::domain::UpdateBindingFields);
ZEM_JSON_OBJECT_CODEC(zem::domain::BridgeSortOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::BridgeAutoFillRequest);
