#pragma once

// Appending to the little-endian, unpadded byte layouts sent to the front end.

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace zem::wire {

template <class T>
  requires std::integral<T> || std::floating_point<T>
void put(std::string& out, T value) {
  static_assert(std::endian::native == std::endian::little, "the layouts are written in memory order");
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Writes into a buffer already sized for everything written.
class ByteCursor {
 public:
  explicit ByteCursor(char* at) : at_(at) {}

  template <class T>
    requires std::integral<T> || std::floating_point<T>
  void put(T value) {
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  template <class T>
  void put_all(std::span<const T> values) {
    bytes({reinterpret_cast<const char*>(values.data()), values.size_bytes()});
  }
  // Empty input may have no data pointer at all.
  void bytes(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  const char* at() const { return at_; }

 private:
  char* at_;
};

// Texts are addressed with a u16 length: the longest prefix of at most 65,535
// bytes that does not split a UTF-8 character.
inline std::string_view cut_text(std::string_view text) {
  constexpr std::size_t kMax = 0xFFFF;
  if (text.size() <= kMax) return text;
  std::size_t end = kMax;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A text's place in a string pool.
struct TextRef {
  std::uint32_t offset = 0;
  std::uint16_t length = 0;
};

}  // namespace zem::wire
