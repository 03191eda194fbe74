#pragma once

// The carried fonts, found by family and style through the names they are
// registered under and an alias table of metric-compatible substitutes, and
// text measured with them in screen pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zem::text {

struct FontEntry {
  // Bytes that live as long as the process, or a copy of its own.
  explicit FontEntry(std::span<const std::uint8_t> lasting) : data(lasting) {}
  explicit FontEntry(std::vector<std::uint8_t> bytes) : owned(std::move(bytes)), data(owned) {}
  // A moved vector keeps its buffer, so `data` stays valid; a copy would not.
  FontEntry(FontEntry&&) = default;
  FontEntry& operator=(FontEntry&&) = default;
  FontEntry(const FontEntry&) = delete;
  FontEntry& operator=(const FontEntry&) = delete;

  std::vector<std::uint8_t> owned;
  std::span<const std::uint8_t> data;
  std::uint32_t face_index = 0;
};

struct FoundFont {
  std::uint16_t position = 0;
  const FontEntry* entry = nullptr;
};

class FontDb {
 public:
  FontDb() = default;
  FontDb(const FontDb&) = delete;
  FontDb& operator=(const FontDb&) = delete;
  FontDb(FontDb&&) = default;

  // Keeps a copy of the bytes under the lower-case name; a name registered
  // again points at the newer entry.
  void register_font(std::string_view name, std::span<const std::uint8_t> bytes);
  // The same for bytes that live as long as the process.
  void register_static_font(std::string_view name, std::span<const std::uint8_t> bytes);
  // The key is taken as given; a second insertion replaces the targets.
  void insert_alias(std::string key, std::vector<std::string> targets);

  // The registered style of the family, else its regular face, else the
  // first alias target found, else "carlito".
  std::optional<FoundFont> find_font(std::string_view family, bool bold, bool italic) const;

  std::size_t font_count() const { return fonts_.size(); }

 private:
  void add(std::string_view name, FontEntry entry);

  std::vector<FontEntry> fonts_;
  std::unordered_map<std::string, std::uint16_t> names_;
  std::unordered_map<std::string, std::vector<std::string>> aliases_;
  // The longest name or alias key; longer families cannot match any.
  std::size_t longest_key_ = 0;
};

// The twenty carried fonts with their aliases; built on first use, never freed.
const FontDb& embedded_fonts();

struct TextSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const TextSize&, const TextSize&) = default;
};

// The box of the text in pixels at `size` points, margins included; rotation
// 0 to 90 turns upwards, 91 to 180 downwards, 255 stacks the letters. (0, 0)
// when no font can be used.
TextSize measure_text_width(const FontDb& db, std::string_view family, bool bold, bool italic, std::string_view text,
                            float size, std::uint16_t rotation);

}  // namespace zem::text
