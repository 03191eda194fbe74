#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

#include <cstdint>

namespace zem::value {
namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Length of the white-space character starting at `at`, 0 when there is none.
std::size_t space_at(std::string_view text, std::size_t at) {
  const auto b = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t lead = b(at);
  if (lead < 0x80) return is_white_space(lead) ? 1 : 0;
  if (lead >= 0xC2 && lead < 0xE0 && at + 1 < text.size()) {
    return is_white_space(char32_t((lead & 0x1F) << 6 | (b(at + 1) & 0x3F))) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead < 0xF0 && at + 2 < text.size()) {
    const char32_t c = char32_t((lead & 0x0F) << 12 | (b(at + 1) & 0x3F) << 6 | (b(at + 2) & 0x3F));
    return is_white_space(c) ? 3 : 0;
  }
  return 0;
}

// The start of the UTF-8 character that ends just before `end`.
std::size_t char_start_before(std::string_view text, std::size_t end) {
  std::size_t at = end - 1;
  while (at > 0 && end - at < 4 && (std::uint8_t(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::string_view trim_unicode_space_start(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t n = space_at(text, at);
    if (n == 0) break;
    at += n;
  }
  return text.substr(at);
}

std::string_view trim_unicode_space_end(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t start = char_start_before(text, end);
    const std::size_t n = space_at(text, start);
    if (n == 0 || start + n != end) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view trim_unicode_space(std::string_view text) {
  return trim_unicode_space_end(trim_unicode_space_start(text));
}

}  // namespace zem::value
