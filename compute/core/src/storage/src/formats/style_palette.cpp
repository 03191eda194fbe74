#include "compute/core/src/storage/src/formats/style_palette.hpp"

#include <charconv>

#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {

std::uint32_t write_style_palette(ydoc::WriteTxn& txn, ydoc::MapRef workbook, std::span<const domain::CellFormat> formats,
                                  PaletteWrite mode) {
  std::optional<ydoc::MapRef> palette;
  if (mode == PaletteWrite::append) palette = txn.get(workbook, style_palette_key).map();
  if (!palette) palette = txn.insert_map(workbook, style_palette_key);
  const auto first = std::uint32_t(txn.entries(*palette).size());
  txn.reserve(*palette, formats.size());
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, first + i).ptr;
    text.clear();
    if (!json::append_json(text, formats[i])) fatal("cell format serialization failed");
    txn.set(*palette, std::string_view(digits, end - digits), text);
  }
  return first;
}

}  // namespace zem::core::store
