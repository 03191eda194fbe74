#include "compute/core/crates/compute-fill/src/fill_text.hpp"

#include <charconv>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::fill {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> parse_i64(std::string_view text) {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string lower2(std::string_view two) { return {text::ascii_lower(two[0]), text::ascii_lower(two[1])}; }

}  // namespace

std::string_view ordinal_suffix(std::int64_t n) {
  // The magnitude's last two digits, without negating the most negative value.
  const std::int64_t last_two = n < 0 ? -(n % 100) : n % 100;
  if (last_two >= 11 && last_two <= 13) return "th";
  switch (last_two % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::optional<std::int64_t> read_ordinal_detected(std::string_view text) {
  text = value::trim_unicode_space(text);
  std::size_t digits = 0;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  if (digits == 0 || text.size() != digits + 2) return std::nullopt;
  auto n = parse_i64(text.substr(0, digits));
  if (!n || lower2(text.substr(digits)) != ordinal_suffix(*n)) return std::nullopt;
  return n;
}

std::optional<std::int64_t> read_ordinal_reference(std::string_view text) {
  std::size_t run = 0;
  while (run < text.size() && (is_digit(text[run]) || text[run] == '-')) ++run;
  if (run == 0 || text.size() != run + 2) return std::nullopt;
  const std::string suffix = lower2(text.substr(run));
  if (suffix != "st" && suffix != "nd" && suffix != "rd" && suffix != "th") return std::nullopt;
  return parse_i64(text.substr(0, run));
}

std::optional<NumberedText> split_numbered_text(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && is_digit(text[start - 1])) --start;
  if (start == text.size()) return std::nullopt;
  auto n = parse_i64(text.substr(start));
  if (!n) return std::nullopt;
  return NumberedText{text.substr(0, start), text.substr(start), *n};
}

std::optional<std::int64_t> checked_step(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t product = 0, sum = 0;
  if (__builtin_mul_overflow(b, c, &product) || __builtin_add_overflow(a, product, &sum)) return std::nullopt;
  return sum;
}

}  // namespace zem::fill
