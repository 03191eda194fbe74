#include "platform/ydoc/src/wire.hpp"

#include "platform/base/src/text_codes.hpp"
#include "platform/base/src/try.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace zem::ydoc {

namespace {

const WireError kEnd = "Unexpected end of array";

// Varints are JavaScript numbers on the other side: nothing beyond 2^53 - 1,
// and no endless runs of continuation bytes.
bool fits_safe_integer(uint64_t part, int shift) {
  if (shift > 70) return false;
  if (shift >= 53) return part == 0;
  return shift + 7 <= 53 || (part >> (53 - shift)) == 0;
}

}  // namespace

void WireWriter::raw(const void* data, size_t n) {
  auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

void WireWriter::var_uint(uint64_t n) {
  while (n > 0x7f) {
    byte(static_cast<uint8_t>(0x80 | (n & 0x7f)));
    n >>= 7;
  }
  byte(static_cast<uint8_t>(n));
}

void WireWriter::var_int(double value) {
  bool negative = std::signbit(value);
  uint64_t n = static_cast<uint64_t>(std::fabs(value));
  byte(static_cast<uint8_t>((n > 63 ? 0x80 : 0) | (negative ? 0x40 : 0) | (n & 63)));
  n >>= 6;
  while (n > 0) {
    byte(static_cast<uint8_t>((n > 127 ? 0x80 : 0) | (n & 127)));
    n >>= 7;
  }
}

void WireWriter::string(std::string_view utf8) {
  var_uint(utf8.size());
  raw(utf8.data(), utf8.size());
}

void WireWriter::string16(std::u16string_view text) { string(utf16_to_utf8(text)); }

void WireWriter::bytes(std::span<const uint8_t> data) {
  var_uint(data.size());
  raw(data.data(), data.size());
}

void WireWriter::float32(float f) {
  uint32_t bits = std::byteswap(std::bit_cast<uint32_t>(f));
  raw(&bits, 4);
}

void WireWriter::float64(double d) {
  uint64_t bits = std::byteswap(std::bit_cast<uint64_t>(d));
  raw(&bits, 8);
}

void WireWriter::int64(int64_t n) {
  uint64_t bits = std::byteswap(static_cast<uint64_t>(n));
  raw(&bits, 8);
}

std::expected<std::span<const uint8_t>, WireError> WireReader::take(uint64_t n) {
  if (n > remaining()) return std::unexpected(kEnd);
  auto out = data_.subspan(pos_, n);
  pos_ += n;
  return out;
}

std::expected<uint8_t, WireError> WireReader::byte() {
  if (pos_ >= data_.size()) return std::unexpected(kEnd);
  return data_[pos_++];
}

std::expected<uint64_t, WireError> WireReader::var_uint_long() {
  uint64_t n = 0;
  for (int shift = 0;; shift += 7) {
    if (pos_ >= data_.size()) return std::unexpected(kEnd);
    uint8_t b = data_[pos_++];
    if (!fits_safe_integer(b & 0x7f, shift)) return std::unexpected(WireError("Integer out of Range"));
    if (shift < 53) n |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (b < 0x80) return n;
  }
}

std::expected<uint32_t, WireError> WireReader::var_u32() {
  uint64_t n = ZEM_TRY(var_uint());
  if (n > UINT32_MAX) return std::unexpected(WireError("Integer out of Range"));
  return static_cast<uint32_t>(n);
}

std::expected<double, WireError> WireReader::var_int() {
  if (pos_ >= data_.size()) return std::unexpected(kEnd);
  uint8_t b = data_[pos_++];
  uint64_t n = b & 63;
  bool negative = (b & 0x40) != 0;
  for (int shift = 6; b & 0x80; shift += 7) {
    if (pos_ >= data_.size()) return std::unexpected(kEnd);
    b = data_[pos_++];
    if (!fits_safe_integer(b & 0x7f, shift)) return std::unexpected(WireError("Integer out of Range"));
    if (shift < 53) n |= static_cast<uint64_t>(b & 0x7f) << shift;
  }
  double value = static_cast<double>(n);
  return negative ? -value : value;
}

std::expected<std::string, WireError> WireReader::string() { return std::string(ZEM_TRY(string_view())); }

std::expected<std::string_view, WireError> WireReader::string_view() {
  uint64_t n = ZEM_TRY(var_uint());
  auto span = ZEM_TRY(take(n));
  return std::string_view(reinterpret_cast<const char*>(span.data()), span.size());
}

std::expected<std::u16string, WireError> WireReader::string16() {
  std::string utf8 = ZEM_TRY(string());
  return utf8_to_utf16(utf8);
}

std::expected<std::string, WireError> WireReader::bytes() { return string(); }

namespace {

// The unsigned integer stored big-endian in `bytes` (exactly its size).
template <class Bits>
Bits load_big_endian(std::span<const uint8_t> bytes) {
  Bits bits;
  std::memcpy(&bits, bytes.data(), sizeof bits);
  return std::byteswap(bits);
}

}  // namespace

std::expected<float, WireError> WireReader::float32() {
  auto span = ZEM_TRY(take(4));
  return std::bit_cast<float>(load_big_endian<uint32_t>(span));
}

std::expected<double, WireError> WireReader::float64() {
  auto span = ZEM_TRY(take(8));
  return std::bit_cast<double>(load_big_endian<uint64_t>(span));
}

std::expected<int64_t, WireError> WireReader::int64() {
  auto span = ZEM_TRY(take(8));
  return static_cast<int64_t>(load_big_endian<uint64_t>(span));
}

namespace {

// One code point decoded the WHATWG way: a maximal invalid subpart becomes one U+FFFD.
char32_t next_code_point(std::string_view s, size_t& i) {
  auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = at(i++);
  if (b0 < 0x80) return b0;
  int need;
  char32_t cp;
  uint8_t lower = 0x80, upper = 0xbf;
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    need = 1, cp = b0 & 0x1f;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    need = 2, cp = b0 & 0x0f;
    if (b0 == 0xe0) lower = 0xa0;
    if (b0 == 0xed) upper = 0x9f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    need = 3, cp = b0 & 0x07;
    if (b0 == 0xf0) lower = 0x90;
    if (b0 == 0xf4) upper = 0x8f;
  } else {
    return 0xfffd;
  }
  for (int k = 0; k < need; ++k) {
    if (i >= s.size() || at(i) < lower || at(i) > upper) return 0xfffd;
    cp = (cp << 6) | (at(i++) & 0x3f);
    lower = 0x80, upper = 0xbf;
  }
  return cp;
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = next_code_point(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xd800 && cp <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
      cp = 0x10000 + ((cp - 0xd800) << 10) + (text[++i] - 0xdc00);
    } else if (cp >= 0xd800 && cp <= 0xdfff) {
      cp = 0xfffd;
    }
    text::append_utf8(out, cp);
  }
  return out;
}

}  // namespace zem::ydoc
