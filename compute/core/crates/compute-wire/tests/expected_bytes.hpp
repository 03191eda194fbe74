#pragma once

// Expected byte layouts spelled out field by field, little-endian.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zem::wire::testing {

class Bytes {
 public:
  Bytes& u8(std::uint8_t v) { return raw(v, 1); }
  Bytes& u16(std::uint16_t v) { return raw(v, 2); }
  Bytes& u32(std::uint32_t v) { return raw(v, 4); }
  Bytes& f32(float v) { return raw(std::bit_cast<std::uint32_t>(v), 4); }
  Bytes& f64(double v) { return raw(std::bit_cast<std::uint64_t>(v), 8); }
  Bytes& text(std::string_view t) {
    s_ += t;
    return *this;
  }
  // A string reference of a palette: offset, length.
  Bytes& ref(std::uint32_t offset, std::uint16_t length) { return u32(offset).u16(length); }
  const std::string& str() const { return s_; }

 private:
  Bytes& raw(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) s_ += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string s_;
};

// Hex for readable failure messages.
inline std::string hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  return out;
}

}  // namespace zem::wire::testing
