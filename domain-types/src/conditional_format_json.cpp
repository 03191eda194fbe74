#include "domain-types/src/conditional_format_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_RECORD(d::CFStyle, "CFStyle", field<&Self::fontColor>("fontColor", dflt),
                field<&Self::backgroundColor>("backgroundColor", dflt), field<&Self::bold>("bold", dflt),
                field<&Self::italic>("italic", dflt), field<&Self::underline>("underline", dflt),
                field<&Self::strikethrough>("strikethrough", dflt), field<&Self::numberFormat>("numberFormat", dflt),
                field<&Self::borderColor>("borderColor", dflt), field<&Self::dxfId>("dxfId", dflt));

ZEM_JSON_RECORD(d::CFIconThreshold, "CFIconThreshold", field<&Self::type>("type"),
                field<&Self::value>("value", dflt), field<&Self::gte>("gte", dflt));
ZEM_JSON_RECORD(d::CFCustomIcon, "CFCustomIcon", field<&Self::iconSet>("iconSet"), field<&Self::iconId>("iconId"));
ZEM_JSON_RECORD(d::CFIconSet, "CFIconSet", field<&Self::iconSetName>("iconSetName"),
                field<&Self::reverseOrder>("reverseOrder", dflt), field<&Self::showIconOnly>("showIconOnly", dflt),
                field<&Self::thresholds>("thresholds", dflt, omit_empty),
                field<&Self::customIcons>("customIcons", dflt, omit_empty));

ZEM_JSON_RECORD(d::CFRuleHead, "CFRuleHead", field<&Self::id>("id"), field<&Self::priority>("priority"),
                field<&Self::stop_if_true>("stop_if_true", dflt));

ZEM_JSON_RECORD(d::CFCellValueRule, "CFRule::CellValue", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::op>("operator"), field<&Self::value1>("value1"),
                field<&Self::value2>("value2", dflt), field<&Self::text>("text", dflt));
ZEM_JSON_RECORD(d::CFFormulaRule, "CFRule::Formula", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::formula>("formula"), field<&Self::text>("text", dflt));
ZEM_JSON_RECORD(d::CFColorScaleRule, "CFRule::ColorScale", struct_variant, flattened<&Self::head>(),
                field<&Self::color_scale>("color_scale"));
ZEM_JSON_RECORD(d::CFDataBarRule, "CFRule::DataBar", struct_variant, flattened<&Self::head>(),
                field<&Self::data_bar>("data_bar"));
ZEM_JSON_RECORD(d::CFIconSetRule, "CFRule::IconSet", struct_variant, flattened<&Self::head>(),
                field<&Self::icon_set>("icon_set"));
ZEM_JSON_RECORD(d::CFTop10Rule, "CFRule::Top10", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::rank>("rank"), field<&Self::percent>("percent", dflt),
                field<&Self::bottom>("bottom", dflt));
ZEM_JSON_RECORD(d::CFAboveAverageRule, "CFRule::AboveAverage", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::above_average>("above_average"),
                field<&Self::equal_average>("equal_average", dflt), field<&Self::std_dev>("std_dev", dflt),
                field<&Self::formula>("formula", dflt));
ZEM_JSON_RECORD(d::CFDuplicateValuesRule, "CFRule::DuplicateValues", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::unique>("unique", dflt));
ZEM_JSON_RECORD(d::CFContainsTextRule, "CFRule::ContainsText", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::op>("operator"), field<&Self::text>("text"),
                field<&Self::formula>("formula", dflt));
ZEM_JSON_RECORD(d::CFContainsBlanksRule, "CFRule::ContainsBlanks", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::blanks>("blanks"),
                field<&Self::formula>("formula", dflt));
ZEM_JSON_RECORD(d::CFContainsErrorsRule, "CFRule::ContainsErrors", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::errors>("errors"),
                field<&Self::formula>("formula", dflt));
ZEM_JSON_RECORD(d::CFTimePeriodRule, "CFRule::TimePeriod", struct_variant, flattened<&Self::head>(),
                field<&Self::style>("style", dflt), field<&Self::time_period>("time_period"),
                field<&Self::formula>("formula", dflt));

// The tags are the names the document map writes under "type".
ZEM_JSON_INTERNAL_UNION(d::CFRule, "CFRule", "type", fields("cellValue"), fields("formula"), fields("colorScale"),
                        fields("dataBar"), fields("iconSet"), fields("top10"), fields("aboveAverage"),
                        fields("duplicateValues"), fields("containsText"), fields("containsBlanks"),
                        fields("containsErrors"), fields("timePeriod"));

ZEM_JSON_RECORD(d::ConditionalFormat, "ConditionalFormat", field<&Self::id>("id"), field<&Self::sheetId>("sheetId"),
                field<&Self::ranges>("ranges", dflt), field<&Self::rangeIdentities>("rangeIdentities", dflt),
                field<&Self::rules>("rules", dflt), field<&Self::pivot>("pivot", dflt));
