#include "compute/core/crates/compute-wire/src/palette.hpp"

#include <bit>
#include <cstring>
#include <string_view>

#include "compute/core/crates/compute-wire/src/byte_writer.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::wire {
namespace {

using domain::CellBorders;
using domain::CellBorderSide;
using domain::CellFormat;
using domain::GradientFillFormat;

constexpr int kNotSent = -1;

// Every field in declaration order with its bit in the wire mask; the tints,
// autoIndent and quotePrefix are kept apart but not sent.
template <class F>
void visit_format(const CellFormat& s, F&& f) {
  f(0, s.fontFamily);
  f(1, s.fontSize);
  f(2, s.fontColor);
  f(kNotSent, s.fontColorTint);
  f(3, s.bold);
  f(4, s.italic);
  f(5, s.underlineType);
  f(6, s.strikethrough);
  f(7, s.superscript);
  f(8, s.subscript);
  f(9, s.fontOutline);
  f(10, s.fontShadow);
  f(11, s.fontTheme);
  f(12, s.fontCharset);
  f(13, s.fontFamilyType);
  f(14, s.horizontalAlign);
  f(15, s.verticalAlign);
  f(16, s.wrapText);
  f(17, s.indent);
  f(18, s.textRotation);
  f(19, s.shrinkToFit);
  f(20, s.readingOrder);
  f(kNotSent, s.autoIndent);
  f(21, s.numberFormat);
  f(22, s.backgroundColor);
  f(kNotSent, s.backgroundColorTint);
  f(23, s.patternType);
  f(24, s.patternForegroundColor);
  f(kNotSent, s.patternForegroundColorTint);
  f(25, s.gradientFill);
  f(26, s.borders);
  f(27, s.locked);
  f(28, s.hidden);
  f(kNotSent, s.quotePrefix);
}

// The border members in declaration order, which is also their mask order.
template <class F>
void visit_borders(const CellBorders& b, F&& f) {
  f(b.top);
  f(b.right);
  f(b.bottom);
  f(b.left);
  f(b.diagonal);
  f(b.diagonalUp);
  f(b.diagonalDown);
  f(b.vertical);
  f(b.horizontal);
  f(b.outline);
}

struct StyleHasher {
  WordHasher h;

  void add(bool v) { h.add(v); }
  void add(std::uint32_t v) { h.add(v); }
  void add(std::int32_t v) { h.add(std::uint32_t(v)); }
  void add(double v) { h.add(std::bit_cast<std::uint64_t>(v)); }
  void add(const std::string& v) { h.add(hash_bytes(v)); }
  template <class T>
  void add(const std::optional<T>& v) {
    h.add(v.has_value());
    if (v) add(*v);
  }
  template <class T>
  void add(const HeapOptional<T>& v) {
    h.add(bool(v));
    if (v) add(*v);
  }
  void add(const GradientFillFormat& g) {
    add(g.gradientType);
    add(g.degree);
    h.add(g.center.has_value());
    if (g.center) {
      add(g.center->left);
      add(g.center->top);
    }
    h.add(g.stops.size());
    for (const auto& stop : g.stops) {
      add(stop.position);
      add(stop.color);
    }
  }
  void add(const CellBorderSide& side) {
    add(side.style);
    add(side.color);
    add(side.colorTint);
  }
  void add(const CellBorders& b) {
    visit_borders(b, [&](const auto& member) { add(member); });
  }
};

std::uint64_t style_hash(const CellFormat& style) {
  StyleHasher hasher;
  visit_format(style, [&](int, const auto& field) { hasher.add(field); });
  return hasher.h.finish();
}

class SectionWriter {
 public:
  explicit SectionWriter(std::size_t styles) { records_.reserve(64 * styles); }

  void style(const CellFormat& s) {
    const std::size_t at = records_.size();
    put<std::uint32_t>(records_, 0);
    std::uint32_t mask = 0;
    visit_format(s, [&](int bit, const auto& field) {
      if (bit == kNotSent || !field) return;
      mask |= 1u << bit;
      value(*field);
    });
    std::memcpy(records_.data() + at, &mask, sizeof mask);
  }

  void finish(std::string& out, std::uint16_t palette_base, std::uint16_t count) const {
    out.reserve(out.size() + 8 + records_.size() + pool_.size());
    put(out, palette_base);
    put(out, count);
    put(out, std::uint32_t(pool_.size()));
    out += records_;
    out += pool_;
  }

 private:
  void value(bool v) { put<std::uint8_t>(records_, v); }
  void value(std::uint32_t v) { put(records_, v); }
  void value(std::int32_t v) { put(records_, v); }
  void value(double v) { put(records_, v); }
  void value(const std::string& text) {
    auto [entry, added] = texts_.try_emplace(text);
    if (added) {
      const std::string_view cut = cut_text(text);
      entry->value = {std::uint32_t(pool_.size()), std::uint16_t(cut.size())};
      pool_ += cut;
    }
    put(records_, entry->value.offset);
    put(records_, entry->value.length);
  }
  void value(const GradientFillFormat& g) {
    value(g.gradientType);
    put<std::uint8_t>(records_, (g.degree ? 1 : 0) | (g.center ? 2 : 0));
    if (g.degree) value(*g.degree);
    if (g.center) {
      value(g.center->left);
      value(g.center->top);
    }
    put(records_, std::uint16_t(g.stops.size()));
    for (const auto& stop : g.stops) {
      value(stop.position);
      value(stop.color);
    }
  }
  void value(const CellBorderSide& side) {
    put<std::uint8_t>(records_, (side.style ? 1 : 0) | (side.color ? 2 : 0));
    if (side.style) value(*side.style);
    if (side.color) value(*side.color);
  }
  void value(const CellBorders& b) {
    std::uint16_t mask = 0;
    int bit = 0;
    visit_borders(b, [&](const auto& member) { mask |= std::uint16_t((member ? 1 : 0) << bit++); });
    put(records_, mask);
    visit_borders(b, [&](const auto& member) {
      if (member) value(*member);
    });
  }

  std::string records_;
  std::string pool_;
  FlatMap<std::string_view, TextRef, FlatHash<std::string>> texts_;
};

}  // namespace

std::optional<std::uint16_t> intern_render_style(StylePalette& palette, const CellFormat& style) {
  const std::uint64_t hash = style_hash(style);
  if (const auto* same_hash = palette.index.find(hash)) {
    for (std::uint16_t i : same_hash->value) {
      if (palette.styles[i] == style) return i;
    }
  }
  if (palette.styles.size() >= kMaxPaletteStyles) return std::nullopt;
  const auto index = std::uint16_t(palette.styles.size());
  palette.index[hash].push_back(index);
  palette.styles.push_back(style);
  return index;
}

void write_style_palette(std::string& out, std::span<const CellFormat> styles, std::uint16_t palette_base) {
  SectionWriter writer(styles.size());
  for (const auto& style : styles) writer.style(style);
  writer.finish(out, palette_base, std::uint16_t(styles.size()));
}

}  // namespace zem::wire
