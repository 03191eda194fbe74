#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-formats/src/format_code.hpp"

// The display of a number under a number format: section choice by sign or
// condition, the section's colour, and the text of digit, scientific, literal,
// text, date and fraction sections.
namespace zem::formats {

struct FormattedValue {
  std::string text;
  FormatColor colour = FormatColor::None;
  std::uint8_t colour_index = 0;  // 1..56 for Indexed
  bool error = false;             // set only for error values

  friend bool operator==(const FormattedValue&, const FormattedValue&) = default;
};

// Appends the display of `value` to `out` and returns the chosen section's
// colour. Allocates nothing once `out` has room, for codes of usual size.
SectionColour append_number(std::string& out, double value, const ParsedFormat& format, const LocaleInfo& culture);

FormattedValue render_number_format(double value, const ParsedFormat& format, const LocaleInfo& culture);
// Parses the code for this one value; keep a ParsedFormat to render many.
FormattedValue render_number_format(double value, std::string_view code, const LocaleInfo& culture);

// At most 15 significant digits, never an exponent; "#NUM!" when not finite.
void append_general(std::string& out, double value);
std::string general_format(double value);

// v >= 0, already scaled, as mantissa and exponent; "-" leads when `negative`.
void format_scientific(std::string& out, double v, bool negative, const FormatSection& section,
                       std::string_view decimal_separator);

// Percent signs, literals and spacing of a section without digits.
void render_literal_section(std::string& out, const FormatSection& section);
// Literals and spacing of a section, with `text` at each @. A code with many @
// and a long text would multiply the text: an @ after the first whose copy
// would take the section past this size shows nothing.
inline constexpr std::size_t repeated_text_limit = std::size_t(16) << 20;
void apply_text_section(std::string& out, const FormatSection& section, std::string_view text);

}  // namespace zem::formats
