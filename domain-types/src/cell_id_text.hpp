#pragma once

// A cell's identity as its snapshot gives it: text of any length, usually a
// UUID. Texts of up to 47 bytes (every standard UUID form) are kept inside the
// value, so that a snapshot of a million cells holds no heap block per
// identity; building and dropping those blocks from several threads at once
// cost more than all the rest of loading them.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace zem::domain {

class CellIdText {
 public:
  static constexpr std::size_t inline_capacity = 47;

  CellIdText() = default;
  CellIdText(std::string_view text) { assign(text); }              // NOLINT: text converts
  CellIdText(const std::string& text) : CellIdText(std::string_view(text)) {}  // NOLINT
  CellIdText(const char* text) : CellIdText(std::string_view(text)) {}         // NOLINT
  CellIdText(const CellIdText& other) { assign(other.view()); }
  CellIdText(CellIdText&& other) noexcept;
  CellIdText& operator=(const CellIdText& other);
  CellIdText& operator=(CellIdText&& other) noexcept;
  ~CellIdText() { release(); }

  std::string_view view() const {
    if (tag_ != kOnHeap) return std::string_view(bytes_, tag_);
    const HeapText block = heap();
    return std::string_view(block.data, block.size);
  }
  operator std::string_view() const { return view(); }  // NOLINT: reads as text
  std::size_t size() const { return view().size(); }
  bool empty() const { return tag_ == 0; }

  friend bool operator==(const CellIdText& a, const CellIdText& b) { return a.view() == b.view(); }
  // Literals, strings and views, on either side.
  template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
  friend bool operator==(const CellIdText& a, const Text& b) {
    return a.view() == std::string_view(b);
  }
  friend std::ostream& operator<<(std::ostream& out, const CellIdText& text);

 private:
  // tag_ is the inline length, or kOnHeap when bytes_ hold a heap block's
  // address and length.
  static constexpr std::uint8_t kOnHeap = 0xFF;
  struct HeapText {
    char* data;
    std::size_t size;
  };

  void assign(std::string_view text);
  void release();
  HeapText heap() const {
    HeapText block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
  }

  alignas(8) char bytes_[inline_capacity] = {};
  std::uint8_t tag_ = 0;
};

}  // namespace zem::domain

template <>
struct fmt::formatter<zem::domain::CellIdText> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const zem::domain::CellIdText& text, Context& context) const {
    return fmt::formatter<std::string_view>::format(text.view(), context);
  }
};
