#pragma once

#include <cstddef>
#include <string>

// Locale-independent double text, from the shortest digits that read back to
// the same value.
namespace zem::num {

// JSON layout: positional when the decimal exponent of the first digit lies in
// -5..15 (a whole value keeps ".0": 1.0, 0.0, -0.0), otherwise "1e+16", "2.5e-7";
// a non-finite value is written "null".
void append_json_double(std::string& out, double value);
// The same text written at `at`, which has room for kMaxJsonDoubleText bytes;
// returns its end.
inline constexpr std::size_t kMaxJsonDoubleText = 32;
char* put_json_double(char* at, double value);
std::string format_json_double(double value);

// Positional layout, never an exponent: 1e-7 is "0.0000001", 2.5e20 is
// "250000000000000000000". With `point_zero`, a whole value keeps ".0".
// The value must be finite.
void append_positional_double(std::string& out, double value, bool point_zero);

}  // namespace zem::num
