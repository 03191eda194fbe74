#include "compute/core/crates/compute-schema/src/patterns.hpp"

#include <cmath>

#include "compute/core/crates/compute-schema/src/schema_numbers.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/regex.hpp"

namespace zem::schema {

namespace {

using domain::ValueKind;

// Compiled on first use, shared for the life of the process.
regex::Pattern fixed(std::string_view text) {
  auto pattern = regex::Pattern::compile(text);
  if (!pattern) fatal("fixed pattern does not compile: " + pattern.error());
  return std::move(*pattern);
}

#define ZEM_FIXED_PATTERN(name, text)        \
  const regex::Pattern& name() {             \
    static const regex::Pattern p = fixed(text); \
    return p;                                \
  }

ZEM_FIXED_PATTERN(day_first_date,
                  R"(^(?:0?[1-9]|[12]\d|3[01])[-/.](?:0?[1-9]|1[0-2])[-/.](?:\d{2}|\d{4})$)")
ZEM_FIXED_PATTERN(month_first_date, R"(^(?:0?[1-9]|1[0-2])[-/](?:0?[1-9]|[12]\d|3[01])[-/](?:\d{2}|\d{4})$)")
ZEM_FIXED_PATTERN(iso_date, R"(^\d{4}-\d{2}-\d{2}(?:T\d{2}:\d{2}:\d{2}(?:\.\d{3})?(?:Z|[+-]\d{2}:?\d{2})?)?$)")
ZEM_FIXED_PATTERN(currency,
                  R"(^-?[$\u{20ac}\u{00a3}\u{00a5}\u{20b9}\u{20bd}\u{20a9}]\s?-?\d{1,3}(?:,\d{3})*(?:\.\d{1,2})?$|)"
                  R"(^-?\d{1,3}(?:,\d{3})*(?:\.\d{1,2})?\s?[$\u{20ac}\u{00a3}\u{00a5}\u{20b9}\u{20bd}\u{20a9}]$)")
ZEM_FIXED_PATTERN(percentage, R"(^-?(?:\d+(?:\.\d+)?%|0?\.\d+)$)")
ZEM_FIXED_PATTERN(integer, R"(^[+-]?\d+$)")
ZEM_FIXED_PATTERN(compact_time, R"(^(?:[01]\d|2[0-3])[0-5]\d(?:[0-5]\d)?$)")
ZEM_FIXED_PATTERN(twelve_hour_time,
                  R"((?i)^(?:0?[1-9]|1[0-2]):[0-5]\d(?::[0-5]\d(?:\.\d{1,3})?)?\s?(?:AM|PM|am|pm|a\.?m\.?|p\.?m\.?)$)")
ZEM_FIXED_PATTERN(twenty_four_hour_time, R"(^(?:[01]\d|2[0-3]):[0-5]\d(?::[0-5]\d(?:\.\d{1,3})?)?$)")
ZEM_FIXED_PATTERN(company,
                  R"((?i)\b(?:Inc\.?|Corp\.?|LLC|Ltd\.?|Co\.?|Company|GmbH|AG|SA|PLC|NV|BV|AB|AS|Oy|SpA|SRL|KG|UG|SE)\s*$)")
ZEM_FIXED_PATTERN(ticker, R"(^(?:[A-Z]{2,5}:)?[A-Z]{1,5}(?:\.[A-Z])?$)")
ZEM_FIXED_PATTERN(phone,
                  R"(^(?:\+[1-9]\d{0,2}[-.\s]?)(?:\d{3}|\(\d{3}\))[-.\s]?\d{3}[-.\s]?\d{4}$|)"
                  R"(^(?:\(\d{3}\))[-.\s]?\d{3}[-.\s]?\d{4}$|^\d{3}[.\s]\d{3}[.\s]\d{4}$|^\+[1-9]\d{7,14}$)")
ZEM_FIXED_PATTERN(url, R"((?i)^(?:https?://)?(?:[\da-z.-]+)\.(?:[a-z.]{2,6})(?:[/\w .-]*)*/?(?:\?[^\s]*)?(?:#[^\s]*)?$)")
ZEM_FIXED_PATTERN(email,
                  R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)"
                  R"((?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$)")

#undef ZEM_FIXED_PATTERN

bool any(std::string_view text, std::initializer_list<const regex::Pattern& (*)()> patterns) {
  text = value::trim_unicode_space(text);
  for (auto pattern : patterns)
    if (pattern().search(text)) return true;
  return false;
}

bool lower_equals(std::string_view text, std::string_view word) { return text::equals_ignoring_ascii_case(text, word); }

}  // namespace

bool is_date_text(std::string_view t) { return any(t, {iso_date, month_first_date, day_first_date}); }
bool is_time_text(std::string_view t) {
  return any(t, {twenty_four_hour_time, twelve_hour_time, compact_time});
}
bool is_currency_text(std::string_view t) { return any(t, {currency}); }
bool is_percentage_text(std::string_view t) { return any(t, {percentage}); }
bool is_integer_text(std::string_view t) { return any(t, {integer}); }
bool is_company_text(std::string_view t) { return any(t, {company}); }
bool is_ticker_text(std::string_view t) { return any(t, {ticker}); }
bool is_phone_text(std::string_view t) { return any(t, {phone}); }
bool is_url_text(std::string_view t) { return any(t, {url}); }
bool is_email_text(std::string_view t) { return any(t, {email}); }

ValueKind infer_value_kind(const value::CellValue& v) {
  using Kind = value::CellValue::Kind;
  switch (v.kind()) {
    case Kind::Number: {
      const double x = *v.as_number();
      return x - std::trunc(x) == 0 ? ValueKind::Integer : ValueKind::Number;
    }
    case Kind::Boolean: return ValueKind::Boolean;
    case Kind::Null: return ValueKind::Null;
    case Kind::Error:
    case Kind::Array: return ValueKind::Any;
    case Kind::Text: break;
  }
  const std::string_view t = value::trim_unicode_space(**v.as_text());
  if (t.empty()) return ValueKind::Null;
  if (lower_equals(t, "true") || lower_equals(t, "false")) return ValueKind::Boolean;
  if (is_email_text(t)) return ValueKind::Email;
  if (is_url_text(t)) return ValueKind::Url;
  if (is_date_text(t)) return ValueKind::Date;
  if (is_time_text(t)) return ValueKind::Time;
  if (is_phone_text(t)) return ValueKind::Phone;
  if (is_ticker_text(t)) return ValueKind::Stock;
  if (is_percentage_text(t)) return ValueKind::Percentage;
  if (is_currency_text(t)) return ValueKind::Currency;
  if (is_integer_text(t)) return ValueKind::Integer;
  if (is_company_text(t)) return ValueKind::Company;
  if (auto x = parse_number(t); x && number_text(*x) == t) return ValueKind::Number;
  return ValueKind::String;
}

}  // namespace zem::schema
