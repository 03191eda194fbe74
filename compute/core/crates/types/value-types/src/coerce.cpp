#include "compute/core/crates/types/value-types/src/coerce.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/display.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::value {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

// Ranks across kinds, in the order of CellValue::Kind: empty first, then
// number, text, boolean, error, array.
int rank(CellValue::Kind kind) {
  constexpr int kRanks[] = {1, 2, 3, 4, 0, 5};
  return kRanks[std::size_t(kind)];
}

int sign_of(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compare_numbers(double a, double b) {
  if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) return 0;
  if (std::isnan(a) || std::isnan(b)) return 0;
  return sign_of(round_to_15_digits(a), round_to_15_digits(b));
}

int compare_texts(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(text::ascii_lower(a[i]));
    auto y = static_cast<unsigned char>(text::ascii_lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Empty against a value of another kind, from the empty side.
int compare_empty_with(const CellValue& other) {
  if (const double* x = other.as_number()) {
    if (std::bit_cast<std::uint64_t>(*x) == 0) return 0;
    return sign_of(0.0, round_to_15_digits(*x));
  }
  if (const SharedText* t = other.as_text()) return (*t)->empty() ? 0 : -1;
  if (const bool* b = other.as_boolean()) return *b ? -1 : 0;
  return rank(CellValue::Kind::Null) - rank(other.kind());
}

}  // namespace

std::optional<double> number_from_text(std::string_view text) {
  std::string_view trimmed = trim_unicode_space(text);
  if (trimmed.empty()) return std::nullopt;
  if (std::optional<double> x = num::parse_finite(trimmed)) return *x;
  if (trimmed.find_first_of(" ,-/:") == std::string_view::npos) return std::nullopt;
  return parse_date_time_text(trimmed);
}

std::expected<double, CellErrorKind> to_number(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Number:
      return *value.as_number();
    case CellValue::Kind::Boolean:
      return *value.as_boolean() ? 1.0 : 0.0;
    case CellValue::Kind::Null:
      return 0.0;
    case CellValue::Kind::Error:
      return std::unexpected(value.as_error()->kind);
    case CellValue::Kind::Text:
      if (std::optional<double> x = number_from_text(**value.as_text())) return *x;
      return std::unexpected(CellErrorKind::Value);
    case CellValue::Kind::Array:
      break;
  }
  return std::unexpected(CellErrorKind::Value);
}

std::expected<std::string, CellErrorKind> to_text(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Text:
      return **value.as_text();
    case CellValue::Kind::Boolean:
      return std::string(*value.as_boolean() ? "TRUE" : "FALSE");
    case CellValue::Kind::Null:
      return std::string();
    case CellValue::Kind::Number:
      return format_number_general(*value.as_number());
    case CellValue::Kind::Error:
      return std::unexpected(value.as_error()->kind);
    case CellValue::Kind::Array:
      break;
  }
  return std::unexpected(CellErrorKind::Value);
}

bool has_wildcards(const CellValue& value) {
  const SharedText* t = value.as_text();
  return t != nullptr && has_wildcards(std::string_view(**t));
}

bool has_wildcards(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '*' || text[i] == '?') return true;
    if (text[i] == '~') ++i;
  }
  return false;
}

std::expected<bool, CellErrorKind> to_bool(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Number:
      return *value.as_number() != 0.0;
    case CellValue::Kind::Boolean:
      return *value.as_boolean();
    case CellValue::Kind::Null:
      return false;
    case CellValue::Kind::Error:
      return std::unexpected(value.as_error()->kind);
    case CellValue::Kind::Text: {
      std::string_view s = **value.as_text();
      if (text::equals_ignoring_ascii_case(s, "true")) return true;
      if (text::equals_ignoring_ascii_case(s, "false")) return false;
      break;
    }
    case CellValue::Kind::Array:
      break;
  }
  return std::unexpected(CellErrorKind::Value);
}

double round_to_15_digits(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  double e = std::floor(std::log10(std::fabs(x)));
  if (e < -6.0 || e > 14.0) return x;
  int d = 14 - int(e);
  return std::round(x * kPow10[d]) / kPow10[d];
}

bool approx_equal(double x, double y) {
  if (x == 0.0 || y == 0.0 || !std::isfinite(x) || !std::isfinite(y)) return false;
  // Rounding moves each side by under 1e-14 of its size, so sides further
  // apart than this can never meet.
  if (std::fabs(x - y) > 1e-12 * std::max(std::fabs(x), std::fabs(y))) return false;
  double rx = round_to_15_digits(x);
  double ry = round_to_15_digits(y);
  return rx == ry || std::fabs(rx - ry) < 1e-13 * std::max(std::fabs(rx), std::fabs(ry));
}

int compare_values(const CellValue& a, const CellValue& b) {
  CellValue::Kind ka = a.kind();
  CellValue::Kind kb = b.kind();
  if (ka == kb) {
    switch (ka) {
      case CellValue::Kind::Number:
        return compare_numbers(*a.as_number(), *b.as_number());
      case CellValue::Kind::Text:
        return compare_texts(**a.as_text(), **b.as_text());
      case CellValue::Kind::Boolean:
        return int(*a.as_boolean()) - int(*b.as_boolean());
      default:
        return 0;
    }
  }
  if (ka == CellValue::Kind::Null) return compare_empty_with(b);
  if (kb == CellValue::Kind::Null) return -compare_empty_with(a);
  return rank(ka) - rank(kb);
}

std::optional<int> compare_same_kind(const CellValue& a, const CellValue& b) {
  auto kind_of = [](const CellValue& v) {
    const SharedText* t = v.as_text();
    return t != nullptr && (*t)->empty() ? CellValue::Kind::Null : v.kind();
  };
  CellValue::Kind ka = kind_of(a);
  if (ka != kind_of(b)) return std::nullopt;
  switch (ka) {
    case CellValue::Kind::Number: {
      double x = *a.as_number(), y = *b.as_number();
      if (std::isnan(x) || std::isnan(y)) return 0;
      return sign_of(round_to_15_digits(x), round_to_15_digits(y));
    }
    case CellValue::Kind::Text:
      return compare_texts(**a.as_text(), **b.as_text());
    case CellValue::Kind::Boolean:
      return int(*a.as_boolean()) - int(*b.as_boolean());
    default:
      return 0;
  }
}

std::size_t CriteriaKey::hash() const {
  std::uint64_t h = v.index();
  auto mix = [&](std::uint64_t w) { h = (h + w) * 0xf1357aea2e62a9c5ull; };
  if (const Number* n = std::get_if<Number>(&v)) {
    mix(n->word);
  } else if (const std::string* s = std::get_if<std::string>(&v)) {
    mix(std::hash<std::string_view>{}(*s));
  } else if (const bool* b = std::get_if<bool>(&v)) {
    mix(*b);
  } else if (const CellErrorKind* k = std::get_if<CellErrorKind>(&v)) {
    mix(std::uint64_t(*k));
  }
  mix(0);
  return std::size_t(std::rotl(h, 26));
}

CriteriaKey::Number number_key(double x) {
  if (std::fabs(x) <= 9e8) return {std::uint64_t(std::int64_t(std::round(x * 1e10)))};
  return {std::bit_cast<std::uint64_t>(x)};
}

CriteriaKey criteria_key(const CellValue& value) {
  const CellValue* v = &value;
  while (const SharedArray* array = v->as_array()) {
    if ((*array)->cols() != 1 || (*array)->data().size() != 1) return {CriteriaKey::Empty{}};
    v = &(*array)->data().front();
  }
  switch (v->kind()) {
    case CellValue::Kind::Number:
      return {number_key(*v->as_number())};
    case CellValue::Kind::Text: {
      std::string_view s = **v->as_text();
      if (std::optional<double> x = num::parse_finite(trim_unicode_space(s))) return {number_key(*x)};
      return {unicode::lower(s)};
    }
    case CellValue::Kind::Boolean:
      return {*v->as_boolean()};
    case CellValue::Kind::Error:
      return {v->as_error()->kind};
    default:
      return {CriteriaKey::Empty{}};
  }
}

}  // namespace zem::value
