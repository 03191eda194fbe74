#include "platform/base/src/uuid_text.hpp"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <optional>

#include "platform/base/src/text_codes.hpp"

namespace zem::uuid {
namespace {

constexpr std::size_t kGroupLengths[5] = {8, 4, 4, 4, 12};

// Eight ASCII characters, the first in the lowest byte.
std::uint64_t load_chars(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  return word;
}

// Thirty-two hex digits, eight at a time in a 64-bit word: digits and
// letters are told apart by per-byte range tests whose carries cannot cross
// into the next byte once every byte is known to be ASCII.
bool read_thirty_two_digits(const char* digits, Bytes& bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  // Bit 7 of each byte: set where the byte lies in [lo, hi].
  const auto in_range = [](std::uint64_t word, std::uint8_t lo, std::uint8_t hi) {
    return (word + kOnes * (0x80 - lo)) & ~(word + kOnes * (0x7F - hi)) & kHighBits;
  };
  std::uint64_t invalid = 0;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const std::uint64_t word = load_chars(digits + 8 * quarter);
    const std::uint64_t digit = in_range(word, '0', '9');
    const std::uint64_t letter = in_range(word | (kOnes * 0x20), 'a', 'f');
    invalid |= (word & kHighBits) | ((digit | letter) ^ kHighBits);
    // '0'..'9' keep their low nibble; a letter's low nibble is 1..6, and bit 6 adds 9.
    const std::uint64_t nibbles = (word & (kOnes * 0x0F)) + ((word >> 6) & kOnes) * 9;
    // Each pair of nibbles into the low byte of its 16-bit lane, then the four lanes into four bytes.
    std::uint64_t packed = ((nibbles << 4) | (nibbles >> 8)) & 0x00FF00FF00FF00FFull;
    packed = (packed | (packed >> 8)) & 0x0000FFFF0000FFFFull;
    auto four = std::uint32_t(packed | (packed >> 16));
    if constexpr (std::endian::native == std::endian::big) four = std::byteswap(four);
    std::memcpy(bytes.data() + 4 * quarter, &four, sizeof four);
  }
  return invalid == 0;
}

// The two forms nearly every identity comes in, read in one pass; any other
// text, valid or not, is left to the full reading below.
std::optional<Bytes> read_plain_form(std::string_view text) {
  char simple[32];
  const char* digits;
  if (text.size() == 32) {
    digits = text.data();
  } else if (text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-') {
    std::memcpy(simple, text.data(), 8);
    std::memcpy(simple + 8, text.data() + 9, 4);
    std::memcpy(simple + 12, text.data() + 14, 4);
    std::memcpy(simple + 16, text.data() + 19, 4);
    std::memcpy(simple + 20, text.data() + 24, 12);
    digits = simple;
  } else {
    return std::nullopt;
  }
  Bytes bytes;
  if (!read_thirty_two_digits(digits, bytes)) return std::nullopt;
  return bytes;
}

// The whole UTF-8 character starting at byte `at`, and its 1-based character position.
std::string invalid_character(std::string_view text, std::size_t at) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < at; ++i) position += (std::uint8_t(text[i]) & 0xC0) != 0x80;
  std::size_t end = at + 1;
  while (end < text.size() && (std::uint8_t(text[end]) & 0xC0) == 0x80) ++end;
  return fmt::format("invalid character: found `{}` at {}", text.substr(at, end - at), position);
}

// Reads the hex digits of text[begin, end), skipping hyphens, into `bytes`.
std::expected<Bytes, std::string> read_digits(std::string_view text, std::size_t begin, std::size_t end) {
  Bytes bytes{};
  std::size_t digit = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == '-') continue;
    const int value = text::hex_digit_value(text[i]);
    if (value < 0) return std::unexpected(invalid_character(text, i));
    if (digit >= 32) return std::unexpected(std::string("failed to parse a UUID"));
    bytes[digit / 2] = std::uint8_t(bytes[digit / 2] | (value << (digit % 2 ? 0 : 4)));
    ++digit;
  }
  if (digit != 32) return std::unexpected(std::string("failed to parse a UUID"));
  return bytes;
}

}  // namespace

std::expected<Bytes, std::string> parse(std::string_view text) {
  if (std::optional<Bytes> bytes = read_plain_form(text)) return *bytes;
  std::size_t begin = 0;
  std::size_t end = text.size();
  bool wrapped = false;
  if (text.starts_with("urn:uuid:")) {
    begin = 9;
    wrapped = true;
  } else if (text.starts_with('{')) {
    if (!text.ends_with('}') || text.size() < 2) return std::unexpected(invalid_character(text, text.size() - 1));
    begin = 1;
    end = text.size() - 1;
    wrapped = true;
  }
  const std::string_view body = text.substr(begin, end - begin);

  if (body.find('-') == std::string_view::npos) {
    // The simple form stands alone; braces and the URN prefix take the hyphenated one.
    if (wrapped) return std::unexpected(std::string("failed to parse a UUID"));
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (text::hex_digit_value(body[i]) < 0) return std::unexpected(invalid_character(text, begin + i));
    }
    if (body.size() != 32) {
      return std::unexpected(fmt::format("invalid length: expected length 32 for simple format, found {}", body.size()));
    }
    return read_digits(text, begin, end);
  }

  std::size_t groups = 1;
  for (char c : body) groups += c == '-';
  if (groups != 5) return std::unexpected(fmt::format("invalid group count: expected 5, found {}", groups));
  std::size_t group_begin = begin;
  for (std::size_t group = 0; group < 5; ++group) {
    std::size_t group_end = group_begin;
    while (group_end < end && text[group_end] != '-') ++group_end;
    for (std::size_t i = group_begin; i < group_end; ++i) {
      if (text::hex_digit_value(text[i]) < 0) return std::unexpected(invalid_character(text, i));
    }
    if (group_end - group_begin != kGroupLengths[group]) {
      return std::unexpected(fmt::format("invalid group length in group {}: expected {}, found {}", group + 1,
                                         kGroupLengths[group], group_end - group_begin));
    }
    group_begin = group_end + 1;
  }
  return read_digits(text, begin, end);
}

std::string to_hex(const Bytes& bytes) {
  constexpr char hex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (std::size_t i = 0; i < 16; ++i) {
    out[2 * i] = hex[bytes[i] >> 4];
    out[2 * i + 1] = hex[bytes[i] & 15];
  }
  return out;
}

}  // namespace zem::uuid
