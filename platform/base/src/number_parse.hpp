#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

// Strict, locale-independent number text readers over std::from_chars, which
// by itself rejects a leading "+" and leaves its target untouched on overflow.
namespace zem::num {

// Converts decimal text already known to match [-]digits[.digits][(e|E)[+-]digits]
// ("1." and ".5" included), correctly rounded; overflow gives an infinity and
// underflow a zero, both signed.
double decimal_to_double(std::string_view text);

// The whole text as a finite number: optional sign, digits with an optional
// fraction ("1." and ".5" count, "." does not), optional exponent. No blanks,
// no inf or nan, no overflow.
std::optional<double> parse_finite(std::string_view text);

// As parse_finite, and also "inf", "infinity" and "nan" in any letter case after
// the optional sign; overflow gives a signed infinity.
std::optional<double> parse_standard(std::string_view text);

enum class PlusSign { refused, allowed };

// The whole text as decimal digits (after an optional "+" when allowed), without
// overflow of T.
template <std::unsigned_integral T>
std::optional<T> parse_unsigned(std::string_view text, PlusSign plus = PlusSign::refused) {
  if (plus == PlusSign::allowed && text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zem::num
