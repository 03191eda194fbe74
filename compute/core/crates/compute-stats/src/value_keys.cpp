#include "compute/core/crates/compute-stats/src/value_keys.hpp"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "compute/core/crates/compute-stats/src/wildcard.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::stats {
namespace {

using value::CellErrorKind;
using value::CellValue;

std::string_view text_of(const CellValue& v) { return **v.as_text(); }

std::weak_ordering bytes_compare(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

std::weak_ordering reversed(std::weak_ordering o, bool reverse) { return reverse ? 0 <=> o : o; }

std::uint8_t error_sort_rank(CellErrorKind kind) {
  return kind == CellErrorKind::Circ ? std::uint8_t(CellErrorKind::Ref) : std::uint8_t(kind);
}

// Null 0, Div0 1, Value 2, Ref 3, Circ 3, Name 4, Num 5, Na 6, GettingData 7, Spill 8, Calc 9.
std::uint8_t error_filter_rank(CellErrorKind kind) {
  switch (kind) {
    case CellErrorKind::Null: return 0;
    case CellErrorKind::Div0: return 1;
    case CellErrorKind::Value: return 2;
    case CellErrorKind::Ref:
    case CellErrorKind::Circ: return 3;
    case CellErrorKind::Name: return 4;
    case CellErrorKind::Num: return 5;
    case CellErrorKind::Na: return 6;
    case CellErrorKind::GettingData: return 7;
    case CellErrorKind::Spill: return 8;
    case CellErrorKind::Calc: return 9;
  }
  return 9;
}

std::uint64_t number_order_key(double x) {
  if (x == 0) x = 0;
  std::uint64_t bits = std::isnan(x) ? 0x7FF8000000000000ULL : std::bit_cast<std::uint64_t>(x);
  return (bits >> 63) ? ~bits : bits | (1ULL << 63);
}

// Type rank: Number 0, Text 1, Boolean 2, Error 3, Empty and Array 4.
int type_rank(const CellValue& v) {
  switch (v.kind()) {
    case CellValue::Kind::Number: return 0;
    case CellValue::Kind::Text: return 1;
    case CellValue::Kind::Boolean: return 2;
    case CellValue::Kind::Error: return 3;
    default: return 4;
  }
}

std::u32string lower_each_char(std::string_view text) {
  std::u32string out;
  for (char32_t c : unicode::code_points(text)) unicode::append_char_lower(out, c);
  return out;
}

bool text_equal_ignore_case(std::string_view a, std::string_view b) {
  if (text::equals_ignoring_ascii_case(a, b)) return true;
  if (unicode::is_ascii(a) && unicode::is_ascii(b)) return false;
  return unicode::lower(a) == unicode::lower(b);
}

bool text_equals_pattern(std::string_view v, std::string_view pattern) {
  if (value::has_wildcards(pattern)) return wildcard_pattern_match(unicode::lower(v), unicode::lower(pattern));
  return text_equal_ignore_case(v, pattern);
}

bool both_numbers(const CellValue& a, const CellValue& b) { return a.as_number() && b.as_number(); }

}  // namespace

bool is_blank(const CellValue& v) {
  if (v.is_null()) return true;
  const auto* text = v.as_text();
  return text && value::trim_unicode_space(**text).empty();
}

SortKey make_sort_key(const CellValue& v) {
  SortKey key;
  switch (v.kind()) {
    case CellValue::Kind::Number:
      key.kind = SortKey::Number;
      key.number = number_order_key(*v.as_number());
      break;
    case CellValue::Kind::Text:
      if (is_blank(v)) break;
      key.kind = SortKey::Text;
      key.text = unicode::lower(text_of(v));
      break;
    case CellValue::Kind::Boolean:
      key.kind = SortKey::Boolean;
      key.boolean = *v.as_boolean();
      break;
    case CellValue::Kind::Error:
      key.kind = SortKey::Error;
      key.error_rank = error_sort_rank(v.as_error()->kind);
      break;
    default: break;
  }
  return key;
}

std::weak_ordering compare_sort_keys(const SortKey& a, const SortKey& b) {
  if (a.kind != b.kind) return std::weak_ordering::equivalent;
  switch (a.kind) {
    case SortKey::Number: return a.number <=> b.number;
    case SortKey::Text: return bytes_compare(a.text, b.text);
    case SortKey::Boolean: return a.boolean <=> b.boolean;
    case SortKey::Error: return a.error_rank <=> b.error_rank;
    case SortKey::Other: break;
  }
  return std::weak_ordering::equivalent;
}

std::weak_ordering compare_for_sort(const CellValue& a, const CellValue& b, const SortCompareOptions& options) {
  const bool blank_a = is_blank(a);
  const bool blank_b = is_blank(b);
  if (blank_a || blank_b) {
    if (blank_a && blank_b) return std::weak_ordering::equivalent;
    return blank_a ? std::weak_ordering::greater : std::weak_ordering::less;
  }
  if (a.as_text() && b.as_text()) {
    if (options.natural) {
      return reversed(natural_compare(text_of(a), text_of(b), options.case_sensitive), options.descending);
    }
    if (options.case_sensitive) return reversed(bytes_compare(text_of(a), text_of(b)), options.descending);
  }
  const SortKey ka = make_sort_key(a);
  const SortKey kb = make_sort_key(b);
  if (ka.kind != kb.kind) return ka.kind <=> kb.kind;
  return reversed(compare_sort_keys(ka, kb), options.descending);
}

std::vector<DigitRun> split_digit_runs(std::string_view text) {
  std::vector<DigitRun> runs;
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || is_digit(text[i]) != is_digit(text[start])) {
      runs.push_back({is_digit(text[start]), text.substr(start, i - start)});
      start = i;
    }
  }
  return runs;
}

std::weak_ordering natural_compare(std::string_view a, std::string_view b, bool case_sensitive) {
  std::string lower_a;
  std::string lower_b;
  if (!case_sensitive) {
    lower_a = unicode::lower(a);
    lower_b = unicode::lower(b);
    a = lower_a;
    b = lower_b;
  }
  const std::vector<DigitRun> runs_a = split_digit_runs(a);
  const std::vector<DigitRun> runs_b = split_digit_runs(b);
  for (std::size_t i = 0;; ++i) {
    if (i == runs_a.size()) return i == runs_b.size() ? std::weak_ordering::equivalent : std::weak_ordering::less;
    if (i == runs_b.size()) return std::weak_ordering::greater;
    std::string_view x = runs_a[i].text;
    std::string_view y = runs_b[i].text;
    if (runs_a[i].digits && runs_b[i].digits) {
      x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
      y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
      if (x.size() != y.size()) return x.size() <=> y.size();
    }
    const std::weak_ordering o = bytes_compare(x, y);
    if (o != 0) return o;
  }
}

std::string group_key(const CellValue& v) {
  using namespace std::string_literals;
  switch (v.kind()) {
    case CellValue::Kind::Number: {
      double x = *v.as_number();
      if (x == 0) x = 0;
      return "N:" + std::to_string(std::bit_cast<std::uint64_t>(x));
    }
    case CellValue::Kind::Text:
      if (is_blank(v)) return "\0BLANK\0"s;
      return "T:" + unicode::lower(text_of(v));
    case CellValue::Kind::Boolean: return *v.as_boolean() ? "B:true" : "B:false";
    case CellValue::Kind::Error: return "E:" + std::string(value::error_kind_literal(v.as_error()->kind));
    case CellValue::Kind::Null: return "\0BLANK\0"s;
    case CellValue::Kind::Array: return "\0ARRAY\0"s;
  }
  return {};
}

std::string value_key(const CellValue& v) {
  switch (v.kind()) {
    case CellValue::Kind::Number: {
      const double x = *v.as_number();
      std::string key = "__NUM__:";
      if (std::isnan(x)) return key + "NaN";
      if (std::isinf(x)) return key + (x > 0 ? "inf" : "-inf");
      if (x == 0 && std::signbit(x)) return key + "-0";
      num::append_positional_double(key, x, false);
      return key;
    }
    case CellValue::Kind::Text: return "__STR__:" + unicode::lower(text_of(v));
    case CellValue::Kind::Boolean: return *v.as_boolean() ? "__BOOL__:true" : "__BOOL__:false";
    case CellValue::Kind::Error: return "__ERR__:" + std::string(value::error_kind_literal(v.as_error()->kind));
    default: return "__BLANK__";
  }
}

std::int64_t total_order_key(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits ^ std::int64_t(std::uint64_t(bits >> 63) >> 1);
}

std::weak_ordering compare_filter_values(const CellValue& a, const CellValue& b) {
  const int ra = type_rank(a);
  const int rb = type_rank(b);
  if (ra != rb) return ra <=> rb;
  switch (a.kind()) {
    case CellValue::Kind::Number: return total_order_key(*a.as_number()) <=> total_order_key(*b.as_number());
    case CellValue::Kind::Text: {
      const std::u32string x = lower_each_char(text_of(a));
      const std::u32string y = lower_each_char(text_of(b));
      const int c = x.compare(y);
      return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
    case CellValue::Kind::Boolean: return *a.as_boolean() <=> *b.as_boolean();
    case CellValue::Kind::Error: {
      const auto* ea = a.as_error();
      const auto* eb = b.as_error();
      if (ea->message || eb->message) return std::weak_ordering::equivalent;
      return error_filter_rank(ea->kind) <=> error_filter_rank(eb->kind);
    }
    default: return std::weak_ordering::equivalent;
  }
}

bool values_equal(const CellValue& a, const CellValue& b) {
  const bool blank_a = is_blank(a);
  const bool blank_b = is_blank(b);
  if (blank_a || blank_b) return blank_a && blank_b;
  if (both_numbers(a, b)) {
    const double x = *a.as_number();
    const double y = *b.as_number();
    if (std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y)) return true;
    const double scale = std::fmax(std::fmax(std::fabs(x), std::fabs(y)), DBL_MIN);
    return std::fabs(x - y) / scale < 1e-12;
  }
  if (a.as_text() && b.as_text()) return text_equal_ignore_case(text_of(a), text_of(b));
  if (a.as_boolean() && b.as_boolean()) return *a.as_boolean() == *b.as_boolean();
  if (a.as_error() && b.as_error()) {
    const auto* ea = a.as_error();
    const auto* eb = b.as_error();
    return !ea->message && !eb->message && ea->kind == eb->kind;
  }
  return false;
}

bool contains_ignore_case(std::string_view text, std::string_view needle) {
  if (needle.empty()) return true;
  if (unicode::is_ascii(text) && unicode::is_ascii(needle)) {
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
      if (text::equals_ignoring_ascii_case(text.substr(i, needle.size()), needle)) return true;
    }
    return false;
  }
  return unicode::lower(text).find(unicode::lower(needle)) != std::string::npos;
}

bool starts_with_ignore_case(std::string_view text, std::string_view prefix) {
  if (unicode::is_ascii(text) && unicode::is_ascii(prefix)) return text::starts_with_ignoring_ascii_case(text, prefix);
  return unicode::lower(text).starts_with(unicode::lower(prefix));
}

bool ends_with_ignore_case(std::string_view text, std::string_view suffix) {
  if (unicode::is_ascii(text) && unicode::is_ascii(suffix)) {
    return text.size() >= suffix.size() &&
           text::equals_ignoring_ascii_case(text.substr(text.size() - suffix.size()), suffix);
  }
  return unicode::lower(text).ends_with(unicode::lower(suffix));
}

namespace {

using Operator = ValueCondition::Operator;

// The text tests of a condition whose value and operand are both texts.
bool text_condition(std::string_view v, Operator op, std::string_view pattern) {
  const auto templated = [&](std::string_view before, std::string_view after) {
    return wildcard_pattern_match(unicode::lower(v),
                                  std::string(before) + unicode::lower(pattern) + std::string(after));
  };
  const bool wild = value::has_wildcards(pattern);
  switch (op) {
    case Operator::Contains: return wild ? templated("*", "*") : contains_ignore_case(v, pattern);
    case Operator::NotContains: return !(wild ? templated("*", "*") : contains_ignore_case(v, pattern));
    case Operator::StartsWith: return wild ? templated("", "*") : starts_with_ignore_case(v, pattern);
    case Operator::EndsWith: return wild ? templated("*", "") : ends_with_ignore_case(v, pattern);
    default: return false;
  }
}

bool equals_condition(const CellValue& v, const CellValue& operand) {
  if (v.as_text() && operand.as_text()) return text_equals_pattern(text_of(v), text_of(operand));
  return values_equal(v, operand);
}

bool ordered_condition(const CellValue& v, Operator op, const CellValue& operand) {
  if (!both_numbers(v, operand)) return false;
  const std::int64_t x = total_order_key(*v.as_number());
  const std::int64_t t = total_order_key(*operand.as_number());
  switch (op) {
    case Operator::GreaterThan: return x > t;
    case Operator::LessThan: return x < t;
    case Operator::GreaterThanOrEqual: return x >= t;
    default: return x <= t;
  }
}

}  // namespace

bool matches_condition(const CellValue& v, const ValueCondition& condition) {
  if (const auto* no_operand = std::get_if<ValueCondition::NoOperand>(&condition.shape)) {
    switch (*no_operand) {
      case ValueCondition::NoOperand::IsBlank: return is_blank(v);
      case ValueCondition::NoOperand::IsNotBlank: return !is_blank(v);
      default: return true;
    }
  }
  if (const auto* range = std::get_if<ValueCondition::Range>(&condition.shape)) {
    if (!both_numbers(v, range->low) || !range->high.as_number()) return range->not_between;
    const std::int64_t x = total_order_key(*v.as_number());
    const std::int64_t low = total_order_key(*range->low.as_number());
    const std::int64_t high = total_order_key(*range->high.as_number());
    return range->not_between ? (x < low || x > high) : (low <= x && x <= high);
  }
  const auto& compare = std::get<ValueCondition::Compare>(condition.shape);
  const bool both_text = v.as_text() && compare.operand.as_text();
  switch (compare.op) {
    case Operator::Equals: return equals_condition(v, compare.operand);
    case Operator::NotEquals: return !equals_condition(v, compare.operand);
    case Operator::GreaterThan:
    case Operator::LessThan:
    case Operator::GreaterThanOrEqual:
    case Operator::LessThanOrEqual: return ordered_condition(v, compare.op, compare.operand);
    case Operator::NotContains: return !both_text || text_condition(text_of(v), compare.op, text_of(compare.operand));
    default: return both_text && text_condition(text_of(v), compare.op, text_of(compare.operand));
  }
}

}  // namespace zem::stats
