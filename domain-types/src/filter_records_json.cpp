#include "domain-types/src/filter_records_json.hpp"

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::FilterType, "FilterType", {d::FilterType::autoFilter, "autoFilter"},
                   {d::FilterType::tableFilter, "tableFilter"}, {d::FilterType::advancedFilter, "advancedFilter"});
ZEM_JSON_UNIT_ENUM(d::FilterLogic, "FilterLogic", {d::FilterLogic::and_, "and"}, {d::FilterLogic::or_, "or"});
ZEM_JSON_UNIT_ENUM(d::TopBottomDirection, "TopBottomDirection", {d::TopBottomDirection::top, "top"},
                   {d::TopBottomDirection::bottom, "bottom"});
ZEM_JSON_UNIT_ENUM(d::TopBottomBy, "TopBottomBy", {d::TopBottomBy::items, "items"},
                   {d::TopBottomBy::percent, "percent"}, {d::TopBottomBy::sum, "sum"});

using Op = d::FilterOperator;
ZEM_JSON_UNIT_ENUM(Op, "FilterOperator", {Op::equals, "equals"}, {Op::notEquals, "notEquals"},
                   {Op::greaterThan, "greaterThan"}, {Op::greaterThanOrEqual, "greaterThanOrEqual"},
                   {Op::lessThan, "lessThan"}, {Op::lessThanOrEqual, "lessThanOrEqual"},
                   {Op::beginsWith, "beginsWith"}, {Op::endsWith, "endsWith"}, {Op::contains, "contains"},
                   {Op::notContains, "notContains"}, {Op::between, "between"}, {Op::notBetween, "notBetween"},
                   {Op::isBlank, "isBlank"}, {Op::isNotBlank, "isNotBlank"}, {Op::aboveAverage, "aboveAverage"},
                   {Op::belowAverage, "belowAverage"});

using Rule = d::DynamicFilterRule;
ZEM_JSON_UNIT_ENUM(Rule, "DynamicFilterRule", {Rule::aboveAverage, "aboveAverage"},
                   {Rule::belowAverage, "belowAverage"}, {Rule::today, "today"}, {Rule::yesterday, "yesterday"},
                   {Rule::tomorrow, "tomorrow"}, {Rule::thisWeek, "thisWeek"}, {Rule::lastWeek, "lastWeek"},
                   {Rule::nextWeek, "nextWeek"}, {Rule::thisMonth, "thisMonth"}, {Rule::lastMonth, "lastMonth"},
                   {Rule::nextMonth, "nextMonth"}, {Rule::thisQuarter, "thisQuarter"},
                   {Rule::lastQuarter, "lastQuarter"}, {Rule::nextQuarter, "nextQuarter"},
                   {Rule::thisYear, "thisYear"}, {Rule::lastYear, "lastYear"}, {Rule::nextYear, "nextYear"});

ZEM_JSON_RECORD(d::FilterCondition, "FilterCondition", field<&Self::op>("operator"), field<&Self::value>("value"),
                field<&Self::value2>("value2"));

