#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "compute/core/crates/compute-formats/src/format_code.hpp"

namespace zem::formats {

struct Fraction {
  std::uint64_t numerator;
  std::uint64_t denominator;
  friend bool operator==(Fraction, Fraction) = default;
};

// The fraction nearest to x (0 <= x < 1) whose denominator is at most `largest`.
Fraction nearest_fraction(double x, std::uint64_t largest);

// A number under a section with a fraction slash ("# ?/?"); the minus sign is
// written only when the code has one section.
void render_fraction(std::string& out, double value, const FormatSection& section, std::size_t section_count);

}  // namespace zem::formats
