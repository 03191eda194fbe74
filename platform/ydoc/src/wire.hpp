#pragma once

// The variable-length binary encoding shared by every Yjs message: unsigned
// and signed varints, length-prefixed strings and bytes, big-endian floats.

#include <algorithm>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zem::ydoc {

class WireWriter {
 public:
  WireWriter() { bytes_.reserve(1024); }
  void byte(uint8_t b) { bytes_.push_back(b); }
  void var_uint(uint64_t n);
  // Keeps the sign of zero, as the Yjs number encoding does.
  void var_int(double magnitude_with_sign);
  void string(std::string_view utf8);
  void string16(std::u16string_view text);
  void bytes(std::span<const uint8_t> data);
  void float32(float f);
  void float64(double d);
  void int64(int64_t n);
  std::vector<uint8_t> take() { return std::move(bytes_); }
  const std::vector<uint8_t>& view() const { return bytes_; }

 private:
  void raw(const void* data, size_t n);
  std::vector<uint8_t> bytes_;
};

using WireError = std::string;

class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> data) : data_(data) {}
  std::expected<uint8_t, WireError> byte();
  // Most varints are one byte: that case is inline.
  std::expected<uint64_t, WireError> var_uint() {
    if (pos_ < data_.size() && data_[pos_] < 0x80) return data_[pos_++];
    return var_uint_long();
  }
  // A varuint that must fit 32 bits (clocks, lengths).
  std::expected<uint32_t, WireError> var_u32();
  std::expected<double, WireError> var_int();
  std::expected<std::string, WireError> string();
  // The same, as a view into the bytes read.
  std::expected<std::string_view, WireError> string_view();
  std::expected<std::u16string, WireError> string16();
  std::expected<std::string, WireError> bytes();
  std::expected<float, WireError> float32();
  std::expected<double, WireError> float64();
  std::expected<int64_t, WireError> int64();
  size_t remaining() const { return data_.size() - pos_; }
  // How many of `claimed` elements to reserve room for: never more than the
  // bytes left, and little up front; further growth follows the real data.
  size_t reservable(uint64_t claimed) const { return std::min<uint64_t>({claimed, remaining(), 1024}); }

 private:
  std::expected<uint64_t, WireError> var_uint_long();
  std::expected<std::span<const uint8_t>, WireError> take(uint64_t n);
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// Conversions matching the browser's TextDecoder / TextEncoder: malformed
// UTF-8 and lone surrogates become U+FFFD.
std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace zem::ydoc
