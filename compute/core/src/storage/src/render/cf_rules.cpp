#include "compute/core/src/storage/src/render/cf_rules.hpp"

#include <algorithm>
#include <cmath>

#include "compute/core/crates/compute-cf/src/convert.hpp"
#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "compute/core/src/scheduler/src/cf_rules.hpp"
#include "compute/core/src/storage/src/features/cf_store.hpp"
#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/src/cf_icon_set_wire_json.hpp"
#include "domain-types/src/cf_rule_wire_json.hpp"
#include "platform/base/src/uuid_text.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::CFRuleType;
using domain::CFRuleWire;

// The enumeration value whose JSON name the text is exactly.
template <class E>
std::optional<E> named(std::string_view text) {
  auto value = json::from_json_value<E>(json::JsonValue(text));
  if (!value) return std::nullopt;
  return *value;
}

std::optional<cell::u128> identity_of(std::string_view text) {
  auto bytes = uuid::parse(text);
  if (!bytes) return std::nullopt;
  return uuid::to_u128(*bytes);
}

std::optional<value::Rgba> color_of(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto color = value::parse_hex_color(*text);
  if (!color) return std::nullopt;
  return *color;
}

domain::RangePosRaw ordered_range(cell::SheetId sheet, std::uint32_t row_a, std::uint32_t col_a, std::uint32_t row_b,
                                  std::uint32_t col_b) {
  return {sheet, std::min(row_a, row_b), std::min(col_a, col_b), std::max(row_a, row_b), std::max(col_a, col_b)};
}

std::vector<domain::RangePosRaw> format_ranges(const domain::ConditionalFormat& format,
                                               const mirror::DocMirror& mirror, cell::SheetId sheet) {
  std::vector<domain::RangePosRaw> out;
  if (format.rangeIdentities) {
    for (const domain::CellIdRange& range : *format.rangeIdentities) {
      auto top_left = resolve_cell_position(mirror, format.sheetId, range.topLeftCellId);
      auto bottom_right = resolve_cell_position(mirror, format.sheetId, range.bottomRightCellId);
      if (top_left && bottom_right)
        out.push_back(
            ordered_range(sheet, top_left->first, top_left->second, bottom_right->first, bottom_right->second));
    }
  }
  if (out.empty())
    for (const domain::SheetRange& range : format.ranges)
      out.push_back(ordered_range(sheet, range.startRow, range.startCol, range.endRow, range.endCol));
  return out;
}

std::size_t icon_count(domain::CFIconSetName name) {
  using enum domain::CFIconSetName;
  if (name >= arrows3 && name <= triangles3) return 3;
  if (name >= arrows4 && name <= symbols4_2) return 4;
  if (name >= arrows5 && name <= boxes5) return 5;
  return 0;
}

domain::CFIconSetWire icon_set_wire(const domain::CFIconSet& stored) {
  domain::CFIconSetWire wire;
  wire.iconSetName = named<domain::CFIconSetName>(stored.iconSetName).value_or(domain::CFIconSetName::arrows3);
  const std::size_t icons = icon_count(wire.iconSetName);
  for (std::size_t i = 1; i < icons; ++i) {
    domain::CFIconThresholdWire threshold;
    threshold.type = domain::CFValueType::percent;
    threshold.value = std::to_string(std::lround(double(i) * 100.0 / double(icons)));
    wire.thresholds.push_back(std::move(threshold));
  }
  wire.reverseOrder = stored.reverseOrder.value_or(false);
  wire.showIconOnly = stored.showIconOnly.value_or(false);
  return wire;
}

domain::CFDataBarWire data_bar_wire(const domain::CFDataBar& stored) {
  domain::CFDataBarWire wire;
  wire.minPoint = convert_cf_point(stored.minPoint);
  wire.maxPoint = convert_cf_point(stored.maxPoint);
  wire.positiveColor = stored.positiveColor;
  wire.negativeColor = stored.negativeColor;
  wire.borderColor = stored.borderColor;
  wire.axisColor = stored.axisColor;
  wire.showBorder = stored.showBorder.value_or(false);
  wire.gradient = stored.gradient.value_or(false);
  wire.matchPositiveFillColor = stored.matchPositiveFillColor.value_or(false);
  wire.matchPositiveBorderColor = stored.matchPositiveBorderColor.value_or(false);
  wire.showValue = stored.showValue.value_or(true);
  const std::string_view direction = stored.direction.value_or("");
  if (direction == "rightToLeft") wire.direction = domain::CFDataBarDirection::rightToLeft;
  else if (direction == "context") wire.direction = domain::CFDataBarDirection::context;
  const std::string_view axis = stored.axisPosition.value_or("");
  if (axis == "midpoint") wire.axisPosition = domain::CFDataBarAxisPosition::midpoint;
  else if (axis == "none") wire.axisPosition = domain::CFDataBarAxisPosition::none;
  wire.minLength = 10;
  wire.maxLength = 90;
  return wire;
}

CFRuleType contains_text_type(std::string_view op) {
  if (op == "notContains") return CFRuleType::notContainsText;
  if (op == "beginsWith") return CFRuleType::beginsWith;
  if (op == "endsWith") return CFRuleType::endsWith;
  return CFRuleType::containsText;
}

// The kind-specific fields of the wire rule; the style is set apart.
struct FillWire {
  CFRuleWire& wire;
  void operator()(const domain::CFCellValueRule& rule) const {
    wire.ruleType = CFRuleType::cellValue;
    wire.op = named<domain::CFOperator>(rule.op);
    wire.values.push_back(cf_value_text(rule.value1));
    if (rule.value2) wire.values.push_back(cf_value_text(*rule.value2));
  }
  void operator()(const domain::CFFormulaRule& rule) const {
    wire.ruleType = CFRuleType::expression;
    wire.formula = rule.formula;
  }
  void operator()(const domain::CFColorScaleRule& rule) const {
    wire.ruleType = CFRuleType::colorScale;
    const domain::CFColorScale& scale = rule.color_scale;
    wire.colorScale = domain::CFColorScaleWire{
        convert_cf_point(scale.minPoint),
        scale.midPoint ? std::optional(convert_cf_point(*scale.midPoint)) : std::nullopt,
        convert_cf_point(scale.maxPoint)};
  }
  void operator()(const domain::CFDataBarRule& rule) const {
    wire.ruleType = CFRuleType::dataBar;
    wire.dataBar = data_bar_wire(rule.data_bar);
  }
  void operator()(const domain::CFIconSetRule& rule) const {
    wire.ruleType = CFRuleType::iconSet;
    wire.iconSet = icon_set_wire(rule.icon_set);
  }
  void operator()(const domain::CFTop10Rule& rule) const {
    wire.ruleType = CFRuleType::top10;
    wire.rank = rule.rank;
    wire.bottom = rule.bottom;
    wire.percent = rule.percent;
  }
  void operator()(const domain::CFAboveAverageRule& rule) const {
    wire.ruleType = CFRuleType::aboveAverage;
    wire.above = rule.above_average;
    wire.equalAverage = rule.equal_average;
    wire.stdDev = rule.std_dev;
  }
  void operator()(const domain::CFDuplicateValuesRule& rule) const {
    wire.ruleType = CFRuleType::duplicateValues;
    wire.unique = rule.unique;
  }
  void operator()(const domain::CFContainsTextRule& rule) const {
    wire.ruleType = contains_text_type(rule.op);
    wire.text = rule.text;
    wire.textOperator = named<domain::CFTextOperator>(rule.op);
  }
  void operator()(const domain::CFContainsBlanksRule& rule) const {
    wire.ruleType = rule.blanks ? CFRuleType::containsBlanks : CFRuleType::notContainsBlanks;
  }
  void operator()(const domain::CFContainsErrorsRule& rule) const {
    wire.ruleType = rule.errors ? CFRuleType::containsErrors : CFRuleType::notContainsErrors;
  }
  void operator()(const domain::CFTimePeriodRule& rule) const {
    wire.ruleType = CFRuleType::timePeriod;
    wire.datePeriod = named<domain::CFDatePeriod>(rule.time_period);
  }
};

}  // namespace

std::expected<std::vector<CfCellResult>, ComputeError> evaluate_cf_rules_now(const EngineState& state,
                                                                            cell::SheetId sheet,
                                                                            std::span<const cf::CfEvalRule> rules) {
  auto cells = scheduler::evaluate_cf_rules(state.mirror, sheet, rules);
  if (!cells) return std::unexpected(ComputeError{ComputeError::Kind::Eval, cells.error().message()});
  std::vector<CfCellResult> results;
  results.reserve(cells->size());
  for (scheduler::CfCellResult& cell : *cells) {
    CfCellResult result;
    result.row = cell.row;
    result.col = cell.col;
    result.style = std::move(cell.effect.style);
    results.push_back(std::move(result));
  }
  return results;
}

std::expected<void, ComputeError> evaluate_sheet_conditional_formats(const EngineState& state, RenderState& render,
                                                                     cell::SheetId sheet,
                                                                     const CfRulesEvaluator& evaluate) {
  const auto formats = read_conditional_formats(*state.document.doc, state.document.roots.sheets, sheet);
  const std::vector<cf::CfEvalRule> rules = build_cf_eval_rules(formats, state.mirror, sheet);
  render.cf_results.erase(sheet);
  if (rules.empty()) return {};
  auto results = evaluate(state, sheet, rules);
  if (!results) return std::unexpected(std::move(results.error()));
  SheetCfResults& kept = render.cf_results[sheet];
  kept.reserve(results->size());
  for (CfCellResult& result : *results) kept[cell_position_key(result.row, result.col)] = std::move(result);
  return {};
}

std::vector<cf::CfEvalRule> build_cf_eval_rules(std::span<const domain::ConditionalFormat> formats,
                                                const mirror::DocMirror& mirror, cell::SheetId sheet) {
  std::vector<cf::CfEvalRule> out;
  for (const domain::ConditionalFormat& format : formats) {
    const auto own_sheet = identity_of(format.sheetId);
    const std::vector<domain::RangePosRaw> ranges =
        format_ranges(format, mirror, own_sheet ? cell::SheetId(*own_sheet) : sheet);
    for (const domain::CFRule& rule : format.rules) {
      CFRuleWire wire;
      wire.priority = rule.head().priority;
      wire.stopIfTrue = rule.head().stop_if_true.value_or(false);
      wire.ranges = ranges;
      std::visit(FillWire{wire}, rule);
      std::visit(
          [&](const auto& kind) {
            if constexpr (requires { kind.style; }) wire.style = convert_cf_style(kind.style);
          },
          rule);
      if (auto converted = cf::convert_cf_rule(std::move(wire))) out.push_back(std::move(*converted));
    }
  }
  return out;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> resolve_cell_position(const mirror::DocMirror& mirror,
                                                                             std::string_view sheet_text,
                                                                             std::string_view cell_text) {
  const auto sheet = identity_of(sheet_text);
  const auto cell = identity_of(cell_text);
  if (!sheet || !cell) return std::nullopt;
  auto position = mirror.position_of(cell::SheetId(*sheet), cell::CellId(*cell));
  if (!position) return std::nullopt;
  return std::pair(position->row, position->col);
}

domain::CfRenderStyle convert_cf_style(const domain::CFStyle& style) {
  domain::CfRenderStyle out;
  out.fontColor = color_of(style.fontColor);
  out.backgroundColor = color_of(style.backgroundColor);
  out.borderColor = color_of(style.borderColor);
  out.numberFormat = style.numberFormat;
  out.bold = style.bold;
  out.italic = style.italic;
  out.strikethrough = style.strikethrough;
  if (style.underline) out.underlineType = *style.underline ? domain::UnderlineType::single : domain::UnderlineType::none;
  return out;
}

domain::CFColorPointWire convert_cf_point(const domain::CFColorPoint& point) {
  domain::CFColorPointWire out;
  auto type = named<domain::CFValueType>(point.type);
  out.type = type ? *type : domain::CFValueType::number;
  if (point.value) out.value = cf_value_text(*point.value);
  out.color = point.color;
  return out;
}

std::string cf_value_text(const json::JsonValue& value) {
  using Kind = json::JsonValue::Kind;
  switch (value.kind()) {
    case Kind::null: return "";
    case Kind::boolean: return value.as_bool() ? "true" : "false";
    case Kind::string: return value.as_string();
    default: return json::to_json_text(value).value_or("");
  }
}

}  // namespace zem::core::store
