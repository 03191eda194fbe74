#include "domain-types/src/cf_rule_wire_json.hpp"

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using zem::domain::CFRuleType;
ZEM_JSON_UNIT_ENUM(CFRuleType, "CFRuleType", {CFRuleType::cellValue, "cellValue"},
                   {CFRuleType::expression, "expression"}, {CFRuleType::expression, "formula"},
                   {CFRuleType::colorScale, "colorScale"}, {CFRuleType::dataBar, "dataBar"},
                   {CFRuleType::iconSet, "iconSet"}, {CFRuleType::top10, "top10"},
                   {CFRuleType::aboveAverage, "aboveAverage"}, {CFRuleType::duplicateValues, "duplicateValues"},
                   {CFRuleType::containsText, "containsText"}, {CFRuleType::notContainsText, "notContainsText"},
                   {CFRuleType::beginsWith, "beginsWith"}, {CFRuleType::endsWith, "endsWith"},
                   {CFRuleType::containsBlanks, "containsBlanks"},
                   {CFRuleType::notContainsBlanks, "notContainsBlanks"},
                   {CFRuleType::containsErrors, "containsErrors"},
                   {CFRuleType::notContainsErrors, "notContainsErrors"}, {CFRuleType::timePeriod, "timePeriod"});

using zem::domain::CFOperator;
ZEM_JSON_UNIT_ENUM(CFOperator, "CFOperator", {CFOperator::greaterThan, "greaterThan"},
                   {CFOperator::lessThan, "lessThan"}, {CFOperator::greaterThanOrEqual, "greaterThanOrEqual"},
                   {CFOperator::lessThanOrEqual, "lessThanOrEqual"}, {CFOperator::equal, "equal"},
                   {CFOperator::notEqual, "notEqual"}, {CFOperator::between, "between"},
                   {CFOperator::notBetween, "notBetween"});

using zem::domain::CFTextOperator;
ZEM_JSON_UNIT_ENUM(CFTextOperator, "CFTextOperator", {CFTextOperator::contains, "contains"},
                   {CFTextOperator::notContains, "notContains"}, {CFTextOperator::beginsWith, "beginsWith"},
                   {CFTextOperator::endsWith, "endsWith"});

using zem::domain::CFDatePeriod;
ZEM_JSON_UNIT_ENUM(CFDatePeriod, "CFDatePeriod", {CFDatePeriod::yesterday, "yesterday"},
                   {CFDatePeriod::today, "today"}, {CFDatePeriod::tomorrow, "tomorrow"},
                   {CFDatePeriod::last7Days, "last7Days"}, {CFDatePeriod::lastWeek, "lastWeek"},
                   {CFDatePeriod::thisWeek, "thisWeek"}, {CFDatePeriod::nextWeek, "nextWeek"},
                   {CFDatePeriod::lastMonth, "lastMonth"}, {CFDatePeriod::thisMonth, "thisMonth"},
                   {CFDatePeriod::nextMonth, "nextMonth"}, {CFDatePeriod::lastQuarter, "lastQuarter"},
                   {CFDatePeriod::thisQuarter, "thisQuarter"}, {CFDatePeriod::nextQuarter, "nextQuarter"},
                   {CFDatePeriod::lastYear, "lastYear"}, {CFDatePeriod::thisYear, "thisYear"},
                   {CFDatePeriod::nextYear, "nextYear"});

// Optional members without a default keep their array slot.
ZEM_JSON_RECORD(zem::domain::CFRuleWire, "CFRuleWire", field<&Self::ruleType>("ruleType"),
                field<&Self::priority>("priority"), field<&Self::stopIfTrue>("stopIfTrue", dflt),
                field<&Self::style>("style"), field<&Self::op>("operator"), field<&Self::values>("values", dflt),
                field<&Self::formula>("formula"), field<&Self::colorScale>("colorScale"),
                field<&Self::dataBar>("dataBar"), field<&Self::iconSet>("iconSet"), field<&Self::text>("text"),
                field<&Self::textOperator>("textOperator"), field<&Self::datePeriod>("datePeriod"),
                field<&Self::rank>("rank"), field<&Self::percent>("percent"), field<&Self::bottom>("bottom"),
                field<&Self::above>("above"), field<&Self::equalAverage>("equalAverage"),
                field<&Self::stdDev>("stdDev"), field<&Self::unique>("unique"), field<&Self::blanks>("blanks"),
                field<&Self::errors>("errors"), field<&Self::ranges>("ranges", dflt));
