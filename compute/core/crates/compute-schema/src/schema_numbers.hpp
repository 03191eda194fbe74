#pragma once

// Number text as schemas read and print it.

#include <optional>
#include <string>
#include <string_view>

namespace zem::schema {

// The standard decimal grammar, with inf, infinity and nan in any case.
std::optional<double> parse_number(std::string_view text);

// Shortest digits that read back, positional, never an exponent; NaN is "NaN"
// and the infinities "inf" and "-inf".
std::string number_text(double x);

// A whole number within the signed 64-bit range as that integer, any other
// number as number_text.
std::string whole_or_number_text(double x);

// The text without the listed ASCII characters and the currency signs
// £ ¥ ₩ € ₹ ₽; everything else stays in order.
std::string without_signs(std::string_view text, std::string_view ascii);

}  // namespace zem::schema
