#pragma once

#include <string>
#include <string_view>

#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-formats/src/format_code.hpp"
#include "compute/core/crates/compute-formats/src/number_render.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

// The display text of any cell value under a number-format code: the entry
// that viewports, queries and autofit use.
//
//   const ParsedFormat format = parse_format_code("#,##0.00;[Red]-#,##0.00");  // once per code
//   const LocaleInfo& culture = locale_date_names("de-DE");
//   FormattedValue shown = format_value(value, format, culture);              // per value
//
// or, without a result object per value, append_formatted_value into a reused text.
namespace zem::formats {

struct DisplayLook {
  SectionColour colour;  // numbers only; None for every other kind
  bool error = false;    // the value is an error
};

// Numbers through their section, texts through the text section, TRUE and
// FALSE, error literals (messages not shown), "" for empty and "{...}" for arrays.
DisplayLook append_formatted_value(std::string& out, const value::CellValue& value, const ParsedFormat& format,
                                   const LocaleInfo& culture);
FormattedValue format_value(const value::CellValue& value, const ParsedFormat& format, const LocaleInfo& culture);
FormattedValue format_value(const value::CellValue& value, std::string_view code, const LocaleInfo& culture);

// A text under a code: the fourth section when there are four or more, the
// only section when it has an @, otherwise the text unchanged.
void append_text_value(std::string& out, std::string_view text, const ParsedFormat& format);
std::string format_text_value(std::string_view text, std::string_view code);

// The en-US display of a number, colour dropped (the TEXT function's form).
std::string format_number_en_us(std::string_view code, double value);

// "1234567" gives "1,234,567": a "," before each full group of three from the right.
std::string group_thousands(std::string_view digits);

}  // namespace zem::formats
