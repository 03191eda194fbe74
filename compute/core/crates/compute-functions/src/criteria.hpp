#pragma once

// The criteria language of COUNTIF-style arguments («>=10», «<>done», «a*b?»,
// a number, a boolean, an error): built once into a matcher, then applied to
// every candidate value. Pure; any thread.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-stats/src/wildcard.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::fn {

// A wildcard text compiled once: lower-cased (full Unicode mapping), escapes resolved.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view text);
  bool ascii() const { return ascii_; }
  const stats::CompiledWildcard& compiled() const { return compiled_; }

 private:
  WildcardPattern(const std::u32string& chars);
  bool ascii_ = true;
  stats::CompiledWildcard compiled_;
};

// Whole-text match, letter case ignored; ASCII text against an ASCII pattern
// allocates nothing.
bool wildcard_matches(const WildcardPattern& pattern, std::string_view text);

// The whole text as a decimal number (sign, digits, point, exponent; inf,
// infinity and nan in any case), else with a trailing "%" read the same way
// and divided by 100. No white space, no group separators.
std::optional<double> parse_criteria_number(std::string_view text);

class CriteriaMatcher {
 public:
  enum class Kind : std::uint8_t {
    NumberEqual,
    NumberNotEqual,
    NumberLess,
    NumberAtMost,
    NumberGreater,
    NumberAtLeast,
    TextEqual,
    TextNotEqual,
    TextLess,
    TextAtMost,
    TextGreater,
    TextAtLeast,
    NotBlank,
    Wildcard,
    Boolean,
    Error,
    Blank,
  };

  Kind kind() const { return kind_; }
  double threshold() const { return number_; }
  // The criterion text of the text kinds (as written; the ordering kinds keep it lower-cased).
  const std::string& text() const { return text_; }

  bool matches(const value::CellValue& v) const {
    if (const double* x = v.as_number()) return matches_number(*x);
    return matches_other(v);
  }

  // The answer for a Number value, for callers that hold runs of plain numbers.
  bool matches_number(double x) const {
    switch (kind_) {
      case Kind::NumberEqual: return std::fabs(x - number_) < 1e-10;
      case Kind::NumberNotEqual: return std::fabs(x - number_) >= 1e-10;
      case Kind::NumberLess: return x < number_;
      case Kind::NumberAtMost: return x <= number_;
      case Kind::NumberGreater: return x > number_;
      case Kind::NumberAtLeast: return x >= number_;
      default: return matches_other(value::CellValue::number(x));
    }
  }

 private:
  friend CriteriaMatcher parse_criteria(const value::CellValue& criterion);
  bool matches_other(const value::CellValue& v) const;

  Kind kind_ = Kind::Blank;
  bool boolean_ = false;
  value::CellErrorKind error_ = value::CellErrorKind::Na;
  double number_ = 0;
  std::string text_;
  std::optional<WildcardPattern> pattern_;
};

// Never fails: whatever reads as nothing special is a text criterion.
CriteriaMatcher parse_criteria(const value::CellValue& criterion);

}  // namespace zem::fn
