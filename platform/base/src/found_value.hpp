#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How a value met where another was expected is named in "invalid type: {},
// expected {}" and "invalid value: {}, expected {}" messages.
namespace zem::found {

inline constexpr std::string_view kNull = "null";
inline constexpr std::string_view kSequence = "sequence";
inline constexpr std::string_view kMap = "map";
inline constexpr std::string_view kUnitVariant = "unit variant";

std::string boolean(bool value);            // boolean `true`
std::string integer(std::int64_t value);    // integer `-1`
std::string integer(std::uint64_t value);   // integer `18446744073709551615`
std::string floating(double value);         // floating point `2.0`
std::string string(std::string_view text);  // string "x", escaped

// A double as messages show it: shortest round-trip digits, a whole value keeps
// ".0", exponent form outside 1e-5..1e16 without a plus sign ("1e20", "1.5e-7"),
// and "NaN", "inf", "-inf".
std::string message_double(double value);

}  // namespace zem::found
