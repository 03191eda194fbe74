#include "compute/core/crates/compute-cf/src/cf_cell_rules.hpp"

#include <string>
#include <string_view>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::cf {
namespace {

using value::CellValue;

// A number, a boolean as 1 or 0, or a text that reads whole as a number.
std::optional<double> number_of(const CellValue& cell) {
  if (const double* x = cell.as_number()) return *x;
  if (const bool* b = cell.as_boolean()) return *b ? 1.0 : 0.0;
  if (const auto* text = cell.as_text()) return num::parse_standard(**text);
  return std::nullopt;
}

bool compare(double x, double v, CFOperator op) {
  if (std::isnan(x)) return false;
  switch (op) {
    case CFOperator::greaterThan: return x > v && !approx_equal(x, v);
    case CFOperator::lessThan: return x < v && !approx_equal(x, v);
    case CFOperator::greaterThanOrEqual: return x >= v || approx_equal(x, v);
    case CFOperator::lessThanOrEqual: return x <= v || approx_equal(x, v);
    case CFOperator::equal: return x == v || approx_equal(x, v);
    case CFOperator::notEqual: return x != v && !approx_equal(x, v);
    case CFOperator::between:
    case CFOperator::notBetween: break;  // carried by their own operands
  }
  return false;
}

bool matches_number(const CellValue& cell, const operand::Number& rule) {
  if (const double* x = cell.as_number()) return compare(*x, rule.value, rule.op);
  const auto x = number_of(cell);
  if (!x) return rule.op == CFOperator::notEqual;
  return compare(*x, rule.value, rule.op);
}

// The cell as text for an equality with a text operand: numbers in plain
// decimal, empty as "". Booleans, errors, arrays and numbers without a finite
// value have none.
std::optional<std::string> compare_text_of(const CellValue& cell) {
  if (const auto* text = cell.as_text()) return std::string(**text);
  if (cell.is_null()) return std::string();
  if (const double* x = cell.as_number(); x && std::isfinite(*x)) {
    std::string out;
    num::append_positional_double(out, *x, false);
    return out;
  }
  return std::nullopt;
}

bool matches_text(const CellValue& cell, const operand::Text& rule) {
  if (rule.op != CFOperator::equal && rule.op != CFOperator::notEqual) return false;
  const auto text = compare_text_of(cell);
  if (!text) return false;
  const bool same = unicode::nfc_lower(*text) == unicode::nfc_lower(rule.text);
  return rule.op == CFOperator::equal ? same : !same;
}

bool matches_range(const CellValue& cell, double low, double high, bool inside) {
  if (cell.is_null() || cell.as_error() || cell.as_array()) return false;
  const auto x = number_of(cell);
  if (!x || std::isnan(*x)) return false;
  if (inside) return (*x >= low || approx_equal(*x, low)) && (*x <= high || approx_equal(*x, high));
  return (*x < low && !approx_equal(*x, low)) || (*x > high && !approx_equal(*x, high));
}

std::string haystack_of(const CellValue& cell) {
  if (const auto* text = cell.as_text()) return unicode::nfc_lower(**text);
  std::string literal;
  value::write_cell_literal(cell, literal);
  return unicode::nfc_lower(literal);
}

template <class T>
void take_unset(std::optional<T>& field, const std::optional<T>& other) {
  if (!field) field = other;
}

}  // namespace

bool matches(const CellValue& cell, const kind::CellCompare& rule) {
  struct Visit {
    const CellValue& cell;
    bool operator()(const operand::Number& r) const { return matches_number(cell, r); }
    bool operator()(const operand::Text& r) const { return matches_text(cell, r); }
    bool operator()(const operand::Between& r) const { return matches_range(cell, r.low, r.high, true); }
    bool operator()(const operand::NotBetween& r) const { return matches_range(cell, r.low, r.high, false); }
  };
  return std::visit(Visit{cell}, rule.operand);
}

bool matches(const std::optional<CellValue>& formula_result, const kind::Formula&) {
  if (!formula_result) return false;
  if (const bool* b = formula_result->as_boolean()) return *b;
  if (const double* x = formula_result->as_number()) return *x != 0;  // NaN counts as not 0
  return false;
}

bool matches(const CellValue& cell, const kind::TextMatch& rule) {
  if (cell.as_error()) return false;
  const std::string haystack = haystack_of(cell);
  const std::string_view hay = haystack;
  switch (rule.op) {
    case CFTextOperator::contains: return hay.find(rule.needle) != std::string_view::npos;
    case CFTextOperator::notContains: return hay.find(rule.needle) == std::string_view::npos;
    case CFTextOperator::beginsWith: return hay.starts_with(rule.needle);
    case CFTextOperator::endsWith: return hay.ends_with(rule.needle);
  }
  return false;
}

bool matches(const CellValue& cell, const kind::Blanks& rule) {
  bool blank = cell.is_null();
  if (const auto* text = cell.as_text()) blank = value::trim_unicode_space(**text).empty();
  return blank == rule.want_blank;
}

bool matches(const CellValue& cell, const kind::Errors& rule) { return (cell.as_error() != nullptr) == rule.want_error; }

domain::CfRenderStyle merge_render_style(const domain::CfRenderStyle& a, const domain::CfRenderStyle& b) {
  domain::CfRenderStyle merged = a;
  take_unset(merged.backgroundColor, b.backgroundColor);
  take_unset(merged.fontColor, b.fontColor);
  take_unset(merged.bold, b.bold);
  take_unset(merged.italic, b.italic);
  take_unset(merged.underlineType, b.underlineType);
  take_unset(merged.strikethrough, b.strikethrough);
  take_unset(merged.borderColor, b.borderColor);
  take_unset(merged.borderStyle, b.borderStyle);
  take_unset(merged.borderTopColor, b.borderTopColor);
  take_unset(merged.borderTopStyle, b.borderTopStyle);
  take_unset(merged.borderBottomColor, b.borderBottomColor);
  take_unset(merged.borderBottomStyle, b.borderBottomStyle);
  take_unset(merged.borderLeftColor, b.borderLeftColor);
  take_unset(merged.borderLeftStyle, b.borderLeftStyle);
  take_unset(merged.borderRightColor, b.borderRightColor);
  take_unset(merged.borderRightStyle, b.borderRightStyle);
  take_unset(merged.numberFormat, b.numberFormat);
  return merged;
}

}  // namespace zem::cf
