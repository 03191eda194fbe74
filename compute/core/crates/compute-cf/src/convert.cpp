#include "compute/core/crates/compute-cf/src/convert.hpp"

#include <cmath>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::cf {

namespace {

using Kind = CfConvertError::Kind;
using domain::CFOperator;
using domain::CFRuleType;
using domain::CFRuleWire;

std::unexpected<CfConvertError> fail(Kind kind, std::string text = {}) {
  return std::unexpected(CfConvertError{kind, std::move(text)});
}

// A point's or threshold's value by its type: numbers must parse, a formula's
// value is kept only when it is a number, min and max take none.
std::expected<std::optional<double>, CfConvertError> point_value(CFValueType type, std::optional<std::string> text) {
  switch (type) {
    case CFValueType::min:
    case CFValueType::max: return std::nullopt;
    case CFValueType::formula: return text ? num::parse_standard(*text) : std::nullopt;
    default: break;
  }
  if (!text) return std::nullopt;
  auto x = num::parse_standard(*text);
  if (!x) return fail(Kind::InvalidNumber, std::move(*text));
  return *x;
}

// How many thresholds an icon set needs; none for sets that take any number.
std::optional<std::uint32_t> threshold_count(CFIconSetName name) {
  if (name <= CFIconSetName::triangles3) return 2;
  if (name <= CFIconSetName::symbols4_2) return 3;
  if (name <= CFIconSetName::boxes5) return 4;
  return std::nullopt;
}

std::expected<CfRuleKind, CfConvertError> cell_compare(CFRuleWire& rule) {
  if (!rule.op) return fail(Kind::MissingOperator);
  const CFOperator op = *rule.op;
  const bool two = op == CFOperator::between || op == CFOperator::notBetween;
  const std::uint32_t expected = two ? 2 : 1;
  if (rule.values.size() != expected) {
    CfConvertError error{Kind::ValueCount, {}, op, expected, std::uint32_t(rule.values.size())};
    return std::unexpected(std::move(error));
  }
  if (!two) {
    if (auto x = num::parse_standard(rule.values[0])) return kind::CellCompare{operand::Number{*x, op}};
    return kind::CellCompare{operand::Text{std::move(rule.values[0]), op}};
  }
  const auto first = num::parse_standard(rule.values[0]);
  if (!first) return fail(Kind::InvalidBound, rule.values[0]);
  const auto second = num::parse_standard(rule.values[1]);
  if (!second) return fail(Kind::InvalidBound, rule.values[1]);
  if (!std::isfinite(*first)) return fail(Kind::InvalidBound, rule.values[0]);
  if (!std::isfinite(*second)) return fail(Kind::InvalidBound, rule.values[1]);
  const double low = std::min(*first, *second), high = std::max(*first, *second);
  if (op == CFOperator::between) return kind::CellCompare{operand::Between{low, high}};
  return kind::CellCompare{operand::NotBetween{low, high}};
}

std::expected<CfRuleKind, CfConvertError> color_scale(CFRuleWire& rule) {
  if (!rule.colorScale) return fail(Kind::MissingColorScale);
  domain::CFColorScaleWire& wire = *rule.colorScale;
  kind::ColorScale scale;
  auto min = convert_color_point(std::move(wire.minPoint));
  if (!min) return std::unexpected(std::move(min.error()));
  scale.min = *min;
  if (wire.midPoint) {
    auto mid = convert_color_point(std::move(*wire.midPoint));
    if (!mid) return std::unexpected(std::move(mid.error()));
    scale.mid = *mid;
  }
  auto max = convert_color_point(std::move(wire.maxPoint));
  if (!max) return std::unexpected(std::move(max.error()));
  scale.max = *max;
  return scale;
}

std::expected<CfRuleKind, CfConvertError> data_bar(CFRuleWire& rule) {
  if (!rule.dataBar) return fail(Kind::MissingDataBar);
  domain::CFDataBarWire& wire = *rule.dataBar;
  if (wire.maxLength < wire.minLength)
    return std::unexpected(CfConvertError{Kind::LengthOrder, {}, CFOperator::greaterThan, wire.minLength, wire.maxLength});
  kind::DataBar bar;
  auto min = convert_color_point(std::move(wire.minPoint));
  if (!min) return std::unexpected(std::move(min.error()));
  auto max = convert_color_point(std::move(wire.maxPoint));
  if (!max) return std::unexpected(std::move(max.error()));
  auto positive = convert_color(wire.positiveColor);
  if (!positive) return std::unexpected(std::move(positive.error()));
  bar.min = *min;
  bar.max = *max;
  bar.positive_color = *positive;
  const std::pair<std::optional<std::string>*, std::optional<value::Rgba>*> optional_colors[] = {
      {&wire.negativeColor, &bar.negative_color},
      {&wire.borderColor, &bar.border_color},
      {&wire.negativeBorderColor, &bar.negative_border_color},
      {&wire.axisColor, &bar.axis_color}};
  for (auto [text, color] : optional_colors) {
    if (!*text) continue;
    auto parsed = convert_color(**text);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    *color = *parsed;
  }
  bar.show_border = wire.showBorder;
  bar.gradient = wire.gradient;
  bar.direction = std::move(wire.direction);
  bar.axis_position = wire.axisPosition;
  bar.show_value = wire.showValue;
  bar.match_positive_fill_color = wire.matchPositiveFillColor;
  bar.match_positive_border_color = wire.matchPositiveBorderColor;
  bar.min_length = wire.minLength;
  bar.max_length = wire.maxLength;
  return bar;
}

std::expected<CfRuleKind, CfConvertError> icon_set(CFRuleWire& rule) {
  if (!rule.iconSet) return fail(Kind::MissingIconSet);
  domain::CFIconSetWire& wire = *rule.iconSet;
  const auto needed = threshold_count(wire.iconSetName);
  if (needed && wire.thresholds.size() != *needed)
    return std::unexpected(
        CfConvertError{Kind::ThresholdCount, {}, CFOperator::greaterThan, *needed, std::uint32_t(wire.thresholds.size())});
  kind::IconSet set{wire.iconSetName, wire.reverseOrder, wire.showIconOnly, {}};
  set.thresholds.reserve(wire.thresholds.size());
  for (domain::CFIconThresholdWire& t : wire.thresholds) {
    auto value = point_value(t.type, std::move(t.value));
    if (!value) return std::unexpected(std::move(value.error()));
    set.thresholds.push_back({*value, t.type, t.op, t.customIcon});
  }
  return set;
}

// The needle lower-cased by full Unicode mapping; no text is the empty needle.
kind::TextMatch text_match(const CFRuleWire& rule, CFTextOperator op) {
  return kind::TextMatch{unicode::nfc_lower(rule.text.value_or("")), op};
}

std::expected<CfRuleKind, CfConvertError> kind_of(CFRuleWire& rule) {
  switch (rule.ruleType) {
    case CFRuleType::cellValue: return cell_compare(rule);
    case CFRuleType::expression:
      if (!rule.formula || value::trim_unicode_space(*rule.formula).empty()) return fail(Kind::MissingFormula);
      return kind::Formula{std::move(*rule.formula)};
    case CFRuleType::containsText:
      if (!rule.textOperator) return fail(Kind::MissingTextOperator);
      return text_match(rule, *rule.textOperator);
    case CFRuleType::notContainsText: return text_match(rule, CFTextOperator::notContains);
    case CFRuleType::beginsWith: return text_match(rule, CFTextOperator::beginsWith);
    case CFRuleType::endsWith: return text_match(rule, CFTextOperator::endsWith);
    case CFRuleType::containsBlanks: return kind::Blanks{rule.blanks.value_or(true)};
    case CFRuleType::notContainsBlanks: return kind::Blanks{false};
    case CFRuleType::containsErrors: return kind::Errors{rule.errors.value_or(true)};
    case CFRuleType::notContainsErrors: return kind::Errors{false};
    case CFRuleType::duplicateValues: return kind::DuplicateValues{rule.unique.value_or(false)};
    case CFRuleType::top10:
      return kind::Top10{rule.rank.value_or(10), rule.percent.value_or(false), rule.bottom.value_or(false)};
    case CFRuleType::aboveAverage:
      return kind::AboveAverage{rule.stdDev.value_or(0), rule.above.value_or(true), rule.equalAverage.value_or(false)};
    case CFRuleType::timePeriod:
      if (!rule.datePeriod) return fail(Kind::MissingDatePeriod);
      return kind::TimePeriod{*rule.datePeriod};
    case CFRuleType::colorScale: return color_scale(rule);
    case CFRuleType::dataBar: return data_bar(rule);
    case CFRuleType::iconSet: return icon_set(rule);
  }
  return fail(Kind::MissingOperator);
}

}  // namespace

std::expected<value::Rgba, CfConvertError> convert_color(std::string_view text) {
  auto color = value::parse_hex_color(text);
  if (!color) return fail(Kind::InvalidColor, std::string(text));
  return *color;
}

std::expected<CfColorPointEval, CfConvertError> convert_color_point(domain::CFColorPointWire point) {
  auto color = convert_color(point.color);
  if (!color) return std::unexpected(std::move(color.error()));
  auto value = point_value(point.type, std::move(point.value));
  if (!value) return std::unexpected(std::move(value.error()));
  return CfColorPointEval{*value, *color, point.type};
}

std::expected<CfEvalRule, CfConvertError> convert_cf_rule(domain::CFRuleWire rule) {
  auto kind = kind_of(rule);
  if (!kind) return std::unexpected(std::move(kind.error()));
  return CfEvalRule{std::move(*kind), std::move(rule.ranges), std::move(rule.style), rule.priority, rule.stopIfTrue};
}

}  // namespace zem::cf
