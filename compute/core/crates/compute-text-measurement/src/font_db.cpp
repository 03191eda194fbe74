#include "compute/core/crates/compute-text-measurement/src/font_db.hpp"

#include <cmath>

#include "compute/core/crates/compute-text-measurement/src/shaping.hpp"
#include "platform/base/src/unicode_case.hpp"

extern "C" {
// Both from the assembler file: the font files, and per font its offset
// into them and its length.
extern const std::uint8_t zem_embedded_fonts[];
extern const std::uint64_t zem_embedded_font_table[];
}

namespace zem::text {
namespace {

// Lower-casing shrinks a text to no less than a third of its bytes (a
// Kelvin sign becomes "k"), so a family this much longer than every key
// cannot match one.
constexpr std::size_t lowering_shrink = 3;

// In the order of the assembler file's table.
constexpr const char* carried[] = {
    "carlito",          "carlito bold",          "carlito italic",          "carlito bolditalic",
    "caladea",          "caladea bold",          "caladea italic",          "caladea bolditalic",
    "liberation sans",  "liberation sans bold",  "liberation sans italic",  "liberation sans bolditalic",
    "liberation serif", "liberation serif bold", "liberation serif italic", "liberation serif bolditalic",
    "liberation mono",  "liberation mono bold",  "liberation mono italic",  "liberation mono bolditalic",
};

constexpr std::pair<const char*, const char*> carried_aliases[] = {
    {"calibri", "carlito"},
    {"cambria", "caladea"},
    {"arial", "liberation sans"},
    {"helvetica", "liberation sans"},
    {"times new roman", "liberation serif"},
    {"times", "liberation serif"},
    {"courier new", "liberation mono"},
    {"courier", "liberation mono"},
};

FontDb build_embedded() {
  FontDb db;
  for (const auto& [key, target] : carried_aliases) db.insert_alias(key, {target});
  std::size_t i = 0;
  for (const char* name : carried) {
    const std::uint64_t offset = zem_embedded_font_table[2 * i];
    const std::uint64_t length = zem_embedded_font_table[2 * i + 1];
    db.register_static_font(name, {zem_embedded_fonts + offset, std::size_t(length)});
    ++i;
  }
  return db;
}

}  // namespace

void FontDb::add(std::string_view name, FontEntry entry) {
  std::string key = unicode::nfc_lower(name);
  longest_key_ = std::max(longest_key_, key.size());
  fonts_.push_back(std::move(entry));
  names_[std::move(key)] = std::uint16_t(fonts_.size() - 1);
}

void FontDb::register_font(std::string_view name, std::span<const std::uint8_t> bytes) {
  add(name, FontEntry(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

void FontDb::register_static_font(std::string_view name, std::span<const std::uint8_t> bytes) {
  add(name, FontEntry(bytes));
}

void FontDb::insert_alias(std::string key, std::vector<std::string> targets) {
  longest_key_ = std::max(longest_key_, key.size());
  aliases_[std::move(key)] = std::move(targets);
}

std::optional<FoundFont> FontDb::find_font(std::string_view family, bool bold, bool italic) const {
  auto found = [this](const std::string& key) -> std::optional<FoundFont> {
    auto it = names_.find(key);
    if (it == names_.end()) return std::nullopt;
    return FoundFont{it->second, &fonts_[it->second]};
  };
  if (family.size() <= lowering_shrink * longest_key_) {
    const std::string lower = unicode::nfc_lower(family);
    const char* style = bold && italic ? " bolditalic" : bold ? " bold" : italic ? " italic" : "";
    if (auto font = found(lower + style)) return font;
    if (names_.empty()) return std::nullopt;
    if (auto font = found(lower)) return font;
    if (auto alias = aliases_.find(lower); alias != aliases_.end()) {
      for (const std::string& target : alias->second) {
        if (auto font = found(target)) return font;
      }
    }
  }
  return found("carlito");
}

const FontDb& embedded_fonts() {
  static const FontDb* db = new FontDb(build_embedded());
  return *db;
}

TextSize measure_text_width(const FontDb& db, std::string_view family, bool bold, bool italic, std::string_view text,
                            float size, std::uint16_t rotation) {
  const std::optional<FoundFont> font = db.find_font(family, bold, italic);
  if (!font) return {};
  const std::optional<ParsedFace> face = ParsedFace::parse(font->entry->data, font->entry->face_index);
  if (!face) return {};
  const float px = (size * 4.0f) / 3.0f;
  if (rotation == 255) {
    std::size_t letters = 0;
    for (char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {px + 8.0f, line_height(*face, px) * float(letters) + 8.0f};
  }
  const float w = shape_width(*face, text, px);
  const float h = line_height(*face, px);
  const float degrees = rotation <= 90 ? float(rotation) : -float(rotation - 90);
  const float radians = (degrees * 3.1415927f) / 180.0f;
  const float s = std::fabs(std::sin(radians));
  const float c = std::fabs(std::cos(radians));
  return {((w * c + h * s) + 8.0f) + 2.0f, (w * s + h * c) + 8.0f};
}

}  // namespace zem::text
