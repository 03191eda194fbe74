#pragma once

// The per-sheet palette of distinct resolved cell formats that viewport cells
// refer to by index, and its byte section.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain-types/src/cell_format.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::wire {

inline constexpr std::size_t kMaxPaletteStyles = 65535;

// Only appended to: an index, once handed out, keeps its style.
struct StylePalette {
  std::vector<domain::CellFormat> styles;
  // Style hash to the indices of the styles with that hash, oldest first.
  FlatMap<std::uint64_t, std::vector<std::uint16_t>> index;
};

// The style's index; none when it is new and the palette is full.
std::optional<std::uint16_t> intern_render_style(StylePalette& palette, const domain::CellFormat& style);

// Appends the section carrying `styles`, the palette entries from
// `palette_base` on (so at most kMaxPaletteStyles of them).
void write_style_palette(std::string& out, std::span<const domain::CellFormat> styles, std::uint16_t palette_base);

}  // namespace zem::wire
