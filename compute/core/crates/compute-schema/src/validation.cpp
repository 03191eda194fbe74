#include "compute/core/crates/compute-schema/src/validation.hpp"

#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "compute/core/crates/compute-schema/src/patterns.hpp"
#include "compute/core/crates/compute-schema/src/schema_numbers.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/regex.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::schema {

namespace {

using domain::SchemaConstraints;
using domain::ValidationCode;
using domain::ValueKind;
using value::CellValue;

void add(SchemaValidationResult& r, ValidationCode code, std::string message) {
  r.errors.push_back({code, std::move(message), domain::ValidationSeverity::Error});
}

// Whether a declared type takes a value inferred as `kind` without coercion.
bool accepts(ValueKind kind, ValueKind declared) {
  if (kind == declared) return true;
  switch (kind) {
    case ValueKind::Currency:
    case ValueKind::Percentage:
    case ValueKind::Integer:
    case ValueKind::Distribution: return declared == ValueKind::Number;
    case ValueKind::Email:
    case ValueKind::Url:
    case ValueKind::Phone:
    case ValueKind::Company:
    case ValueKind::Person:
    case ValueKind::Stock:
    case ValueKind::Location: return declared == ValueKind::String;
    case ValueKind::Time: return declared == ValueKind::String || declared == ValueKind::Number;
    default: return false;
  }
}

bool numeric(ValueKind declared) {
  switch (declared) {
    case ValueKind::Number:
    case ValueKind::Currency:
    case ValueKind::Percentage:
    case ValueKind::Integer:
    case ValueKind::Time:
    case ValueKind::Distribution: return true;
    default: return false;
  }
}

// The number a bound checks: a number, or a text without its currency signs,
// "%" (which divides by 100) and ",".
std::optional<double> bounded_number(const CellValue& v) {
  if (const double* x = v.as_number()) return *x;
  const std::string_view text = **v.as_text();
  const std::string bare = without_signs(text, "$%,");
  auto x = parse_number(value::trim_unicode_space(bare));
  if (x && text.find('%') != std::string_view::npos) *x /= 100;
  return x;
}

void check_bounds(SchemaValidationResult& r, const SchemaConstraints& c, double x) {
  constexpr double epsilon = std::numeric_limits<double>::epsilon();
  const std::string v = number_text(x);
  auto t = [](double bound) { return number_text(bound); };
  if (c.min && x < *c.min) add(r, ValidationCode::MinValue, fmt::format("Value {} is less than minimum {}", v, t(*c.min)));
  if (c.max && x > *c.max)
    add(r, ValidationCode::MaxValue, fmt::format("Value {} is greater than maximum {}", v, t(*c.max)));
  if (c.exclusiveMin && x <= *c.exclusiveMin)
    add(r, ValidationCode::MinValue, fmt::format("Value {} must be greater than {}", v, t(*c.exclusiveMin)));
  if (c.exclusiveMax && x >= *c.exclusiveMax)
    add(r, ValidationCode::MaxValue, fmt::format("Value {} must be less than {}", v, t(*c.exclusiveMax)));
  if (c.equal && std::fabs(x - *c.equal) > epsilon)
    add(r, ValidationCode::MinValue, fmt::format("Value {} must equal {}", v, t(*c.equal)));
  if (c.notEqual && std::fabs(x - *c.notEqual) <= epsilon)
    add(r, ValidationCode::MaxValue, fmt::format("Value {} must not equal {}", v, t(*c.notEqual)));
  if (c.notBetweenMin && c.notBetweenMax && *c.notBetweenMin <= x && x <= *c.notBetweenMax)
    add(r, ValidationCode::MinValue,
        fmt::format("Value {} must not be between {} and {}", v, t(*c.notBetweenMin), t(*c.notBetweenMax)));
}

void check_text(SchemaValidationResult& r, const SchemaConstraints& c, std::string_view text) {
  const std::uint64_t length = text.size();
  if (c.minLength && length < *c.minLength)
    add(r, ValidationCode::MinLength, fmt::format("Length {} is less than minimum {}", length, *c.minLength));
  if (c.maxLength && length > *c.maxLength)
    add(r, ValidationCode::MaxLength, fmt::format("Length {} exceeds maximum {}", length, *c.maxLength));
  if (c.pattern) {
    auto pattern = regex::Pattern::compile(*c.pattern);
    if (!pattern) add(r, ValidationCode::Pattern, fmt::format("Invalid regex pattern: {}", *c.pattern));
    else if (!pattern->search(text))
      add(r, ValidationCode::Pattern, fmt::format("Value does not match pattern: {}", *c.pattern));
  }
}

void check_allowed(SchemaValidationResult& r, const std::vector<std::string>& allowed, const CellValue& v) {
  std::string candidate;
  if (const bool* b = v.as_boolean()) candidate = *b ? "true" : "false";
  else if (const auto* t = v.as_text()) candidate = **t;
  else if (const double* x = v.as_number())
    candidate = *x == std::trunc(*x) && std::fabs(*x) < 9223372036854775808.0 ? std::to_string(std::int64_t(*x))
                                                                                : number_text(*x);
  else return;
  if (allowed.empty()) return;
  for (const std::string& entry : allowed)
    if (entry == candidate) return;
  const std::string lowered = unicode::nfc_lower(candidate);
  for (const std::string& entry : allowed)
    if (unicode::nfc_lower(entry) == lowered) return;
  add(r, ValidationCode::Enum,
      fmt::format("Value '{}' is not in allowed values: [{}]", v.as_number() ? number_text(*v.as_number()) : candidate,
                  fmt::join(allowed, ", ")));
}

}  // namespace

std::string_view value_kind_display(ValueKind kind) {
  static constexpr std::array<std::string_view, 18> names = {
      "String", "Number", "Boolean", "Date",    "Null",  "Currency", "Percentage", "Integer",      "Email",
      "Url",    "Phone",  "Time",    "Company", "Person", "Stock",   "Location",   "Distribution", "Any"};
  return names[std::size_t(kind)];
}

Coerced coerce_to_kind(const CellValue& v, ValueKind declared) {
  switch (declared) {
    case ValueKind::Number:
    case ValueKind::Distribution: return coerce_to_number(v);
    case ValueKind::Boolean: return coerce_to_boolean(v);
    case ValueKind::Date: return coerce_to_date(v);
    case ValueKind::Null: return coerce_to_null(v);
    case ValueKind::Currency: return coerce_to_currency(v);
    case ValueKind::Percentage: return coerce_to_percentage(v);
    case ValueKind::Integer: return coerce_to_integer(v);
    case ValueKind::Time: return coerce_to_time(v);
    default: return coerce_to_string(v);
  }
}

SchemaValidationResult validate_against_schema(const CellValue& v, ValueKind declared,
                                               const SchemaConstraints* constraints) {
  SchemaValidationResult r;
  r.inferred_type = infer_value_kind(v);
  const auto finish = [&] {
    r.valid = r.errors.empty();
    return std::move(r);
  };
  if (v.is_null() || (v.as_text() && (*v.as_text())->empty())) {
    if (constraints && constraints->required) add(r, ValidationCode::Required, "Value is required");
    return finish();
  }

  const double* number = v.as_number();
  bool type_issue = false;
  if (number && (declared == ValueKind::Date || declared == ValueKind::Currency ||
                 declared == ValueKind::Percentage || declared == ValueKind::Time)) {
  } else if (declared == ValueKind::Integer && number && !(*number - std::trunc(*number) == 0)) {
    add(r, ValidationCode::InvalidInteger, "Value must be a whole number");
    type_issue = true;
  } else if (declared != ValueKind::Any && !accepts(r.inferred_type, declared)) {
    add(r, ValidationCode::TypeMismatch,
        fmt::format("Expected {}, got {}", value_kind_display(declared), value_kind_display(r.inferred_type)));
    type_issue = true;
  }

  if (type_issue) {
    if (auto coerced = coerce_to_kind(v, declared)) {
      std::erase_if(r.errors, [](const auto& issue) { return issue.code == ValidationCode::TypeMismatch; });
      r.coerced_value = std::move(*coerced);
    }
    return finish();
  }
  if (!constraints) return finish();
  const bool is_text = v.as_text() != nullptr;
  if (number || is_text) {
    if (numeric(declared))
      if (auto x = bounded_number(v)) check_bounds(r, *constraints, *x);
    if (is_text) check_text(r, *constraints, **v.as_text());
  }
  if (constraints->enumValues) check_allowed(r, *constraints->enumValues, v);
  return finish();
}

}  // namespace zem::schema
