#pragma once

#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/src/cf_data_bar_json.hpp"
#include "domain-types/src/cf_icon_set_wire_json.hpp"
#include "domain-types/src/cf_render_style_json.hpp"
#include "domain-types/src/cf_rule_wire.hpp"
#include "domain-types/src/range_records_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::CFRuleType);
ZEM_JSON_CODEC(zem::domain::CFOperator);
ZEM_JSON_CODEC(zem::domain::CFTextOperator);
ZEM_JSON_CODEC(zem::domain::CFDatePeriod);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFRuleWire);
