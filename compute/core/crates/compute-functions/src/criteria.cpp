#include "compute/core/crates/compute-functions/src/criteria.hpp"

#include <algorithm>

#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/display.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {

using value::CellValue;
using Kind = CriteriaMatcher::Kind;

WildcardPattern::WildcardPattern(std::string_view text) : WildcardPattern(unicode::code_points(unicode::lower(text))) {}

WildcardPattern::WildcardPattern(const std::u32string& chars)
    : ascii_(std::ranges::all_of(chars, [](char32_t c) { return c < 0x80; })), compiled_(chars) {}

bool wildcard_matches(const WildcardPattern& pattern, std::string_view text) {
  if (pattern.ascii() && unicode::is_ascii(text)) {
    return pattern.compiled().matches(text, [](char c) { return char32_t(text::ascii_lower(c)); });
  }
  const std::u32string chars = unicode::code_points(unicode::lower(text));
  return pattern.compiled().matches(std::u32string_view(chars), [](char32_t c) { return c; });
}

std::optional<double> parse_criteria_number(std::string_view text) {
  if (auto x = num::parse_standard(text)) return x;
  if (!text.ends_with('%')) return std::nullopt;
  if (auto x = num::parse_standard(text.substr(0, text.size() - 1))) return *x / 100;
  return std::nullopt;
}

namespace {

// The value as a number for the numeric kinds: numbers, and texts that read as one.
std::optional<double> value_number(const CellValue& v) {
  if (const double* x = v.as_number()) return *x;
  if (const auto* text = v.as_text()) return value::number_from_text(**text);
  return std::nullopt;
}

// Display text for the equality kinds; none for errors and arrays.
std::optional<std::string> display_text(const CellValue& v) {
  switch (v.kind()) {
    case CellValue::Kind::Number: return value::format_number_general(*v.as_number());
    case CellValue::Kind::Text: return **v.as_text();
    case CellValue::Kind::Boolean: return std::string(*v.as_boolean() ? "TRUE" : "FALSE");
    case CellValue::Kind::Null: return std::string();
    default: return std::nullopt;
  }
}

struct Operator {
  std::string_view symbol;
  Kind number_kind;
  Kind text_kind;
};

constexpr Operator kOperators[] = {
    {">=", Kind::NumberAtLeast, Kind::TextAtLeast}, {"<=", Kind::NumberAtMost, Kind::TextAtMost},
    {"<>", Kind::NumberNotEqual, Kind::TextNotEqual}, {"<", Kind::NumberLess, Kind::TextLess},
    {"=", Kind::NumberEqual, Kind::TextEqual},       {">", Kind::NumberGreater, Kind::TextGreater},
};

bool is_text_ordering(Kind kind) {
  return kind == Kind::TextLess || kind == Kind::TextAtMost || kind == Kind::TextGreater || kind == Kind::TextAtLeast;
}

}  // namespace

bool CriteriaMatcher::matches_other(const CellValue& v) const {
  switch (kind_) {
    case Kind::NumberEqual:
    case Kind::NumberLess:
    case Kind::NumberAtMost: {
      const std::optional<double> x = value_number(v);
      if (!x) return false;
      if (kind_ == Kind::NumberEqual) return std::fabs(*x - number_) < 1e-10;
      return kind_ == Kind::NumberLess ? *x < number_ : *x <= number_;
    }
    case Kind::NumberNotEqual: {
      const auto* text = v.as_text();
      if (!text) return false;
      const std::optional<double> x = value::number_from_text(**text);
      return !x || std::fabs(*x - number_) >= 1e-10;
    }
    case Kind::NumberGreater:
    case Kind::NumberAtLeast: return false;
    case Kind::TextEqual:
    case Kind::TextNotEqual: {
      const std::optional<std::string> shown = display_text(v);
      if (!shown) return false;
      return text::equals_ignoring_ascii_case(*shown, text_) == (kind_ == Kind::TextEqual);
    }
    case Kind::TextLess:
    case Kind::TextAtMost:
    case Kind::TextGreater:
    case Kind::TextAtLeast: {
      const auto* text = v.as_text();
      if (!text) return false;
      const int c = unicode::lower(**text).compare(text_);
      switch (kind_) {
        case Kind::TextLess: return c < 0;
        case Kind::TextAtMost: return c <= 0;
        case Kind::TextGreater: return c > 0;
        default: return c >= 0;
      }
    }
    case Kind::NotBlank: return !v.is_null() && !v.as_error();
    case Kind::Wildcard: {
      const auto* text = v.as_text();
      return text && wildcard_matches(*pattern_, **text);
    }
    case Kind::Boolean: return v.as_boolean() && *v.as_boolean() == boolean_;
    case Kind::Error: {
      const auto* error = v.as_error();
      return error && error->kind == error_ && !error->message;
    }
    case Kind::Blank: return v.is_null();
  }
  return false;
}

CriteriaMatcher parse_criteria(const CellValue& criterion) {
  CriteriaMatcher m;
  switch (criterion.kind()) {
    case CellValue::Kind::Number:
      m.kind_ = Kind::NumberEqual;
      m.number_ = *criterion.as_number();
      return m;
    case CellValue::Kind::Boolean:
      m.kind_ = Kind::Boolean;
      m.boolean_ = *criterion.as_boolean();
      return m;
    case CellValue::Kind::Error:
      m.kind_ = Kind::Error;
      m.error_ = criterion.as_error()->kind;
      return m;
    case CellValue::Kind::Null: return m;
    case CellValue::Kind::Array: {
      const auto& data = (*criterion.as_array())->data();
      return data.empty() ? m : parse_criteria(data.front());
    }
    case CellValue::Kind::Text: break;
  }
  const std::string_view text = **criterion.as_text();
  const std::string_view trimmed = value::trim_unicode_space(text);
  for (const Operator& op : kOperators) {
    if (!trimmed.starts_with(op.symbol)) continue;
    const std::string_view operand = value::trim_unicode_space(trimmed.substr(op.symbol.size()));
    if (op.symbol == "<>" && operand.empty()) {
      m.kind_ = Kind::NotBlank;
    } else if (auto t = parse_criteria_number(operand)) {
      m.kind_ = op.number_kind;
      m.number_ = *t;
    } else {
      m.kind_ = op.text_kind;
      m.text_ = is_text_ordering(op.text_kind) ? unicode::lower(operand) : std::string(operand);
    }
    return m;
  }
  if (text.find_first_of("*?") != std::string_view::npos) {
    m.kind_ = Kind::Wildcard;
    m.text_ = text;
    m.pattern_.emplace(text);
  } else if (auto t = parse_criteria_number(text)) {
    m.kind_ = Kind::NumberEqual;
    m.number_ = *t;
  } else {
    m.kind_ = Kind::TextEqual;
    m.text_ = text;
  }
  return m;
}

}  // namespace zem::fn
