#pragma once

#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/src/cf_icon_set_wire.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::CFIconSetName);
ZEM_JSON_CODEC(zem::domain::CFThresholdOperator);
ZEM_JSON_OBJECT_CODEC(zem::domain::CustomIcon);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFIconThresholdWire);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFIconSetWire);
