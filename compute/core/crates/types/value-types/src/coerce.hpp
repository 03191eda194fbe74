#pragma once

// How formulas read one value as another kind, how values order against each
// other, and the equality key of criteria. Shared by the evaluator and the
// function library; pure, any thread.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::value {

// A number or a text read as one: trimmed of Unicode white space, a decimal
// number, or else (only when it holds a space, ",", "-", "/" or ":") a date,
// date-time or time as its serial. None for anything else, empty text included.
std::optional<double> number_from_text(std::string_view text);

// Number 1:1, TRUE 1, FALSE 0, empty 0, text by number_from_text; an error
// gives its own kind, unreadable text and arrays #VALUE!.
std::expected<double, CellErrorKind> to_number(const CellValue& value);

// Text as it is, "TRUE"/"FALSE", a number in its general form, empty as "";
// an error gives its own kind, an array #VALUE!.
std::expected<std::string, CellErrorKind> to_text(const CellValue& value);

// A text holding an unescaped "*" or "?" ("~" escapes the next character).
bool has_wildcards(const CellValue& value);
bool has_wildcards(std::string_view text);

// Numbers 1:1 but NaN true; booleans as they are; empty false; texts "true" and
// "false" in any ASCII case; errors their kind; arrays and other texts #VALUE!.
std::expected<bool, CellErrorKind> to_bool(const CellValue& value);

// Rounds a non-zero finite number to 15 significant digits when its magnitude
// lies in about [1e-6, 1e15); other numbers come back unchanged.
double round_to_15_digits(double x);

// Equal to 15 significant digits or within 1e-13 relative; false when either
// side is zero or not finite.
bool approx_equal(double x, double y);

// The order of formulas' comparisons: a sign, negative when `a` comes first.
// Ranks across kinds: empty, number, text, boolean, error, array; empty reads
// as 0, "" or FALSE against those kinds; texts compare bytes with A-Z folded.
int compare_values(const CellValue& a, const CellValue& b);

// The order among values of one kind (an empty text counts as empty); none
// when the kinds differ.
std::optional<int> compare_same_kind(const CellValue& a, const CellValue& b);

// The key under which criteria test plain equality.
struct CriteriaKey {
  struct Empty {
    friend bool operator==(Empty, Empty) = default;
  };
  // Numbers up to 9e8 snapped to 10 decimals, larger ones by bit pattern.
  struct Number {
    std::uint64_t word;
    friend bool operator==(Number, Number) = default;
  };
  std::variant<Number, std::string, bool, Empty, CellErrorKind> v;

  friend bool operator==(const CriteriaKey&, const CriteriaKey&) = default;
  std::size_t hash() const;
};

CriteriaKey::Number number_key(double x);
// Single-element arrays read as their element, other arrays as empty; texts
// that read as finite numbers key as the number, other texts lower-cased.
CriteriaKey criteria_key(const CellValue& value);

}  // namespace zem::value

template <>
struct std::hash<zem::value::CriteriaKey> {
  std::size_t operator()(const zem::value::CriteriaKey& key) const noexcept { return key.hash(); }
};
