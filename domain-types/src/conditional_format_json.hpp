#pragma once

#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/src/cf_data_bar_json.hpp"
#include "domain-types/src/conditional_format.hpp"
#include "domain-types/src/range_records_json.hpp"
#include "domain-types/src/sheet_range_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CFStyle);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFIconThreshold);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFCustomIcon);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFIconSet);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFRuleHead);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFCellValueRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFFormulaRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFColorScaleRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFDataBarRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFIconSetRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFTop10Rule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFAboveAverageRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFDuplicateValuesRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFContainsTextRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFContainsBlanksRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFContainsErrorsRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFTimePeriodRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFRule);
ZEM_JSON_OBJECT_CODEC(zem::domain::ConditionalFormat);
