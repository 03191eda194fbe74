#include "compute/core/src/storage/src/formats/compact_format.hpp"

#include "domain-types/src/cell_format_doc_map.hpp"

namespace zem::core::store {
namespace {

// Each member of `upper` that is set replaces the one in `into`, whole.
template <auto... Members>
void overlay(CellFormat& into, const CellFormat& upper) {
  ((upper.*Members ? void(into.*Members = upper.*Members) : void()), ...);
}

using F = CellFormat;
constexpr auto overlay_all =
    overlay<&F::fontFamily, &F::fontSize, &F::fontColor, &F::fontColorTint, &F::bold, &F::italic, &F::underlineType,
            &F::strikethrough, &F::superscript, &F::subscript, &F::fontOutline, &F::fontShadow, &F::fontTheme,
            &F::fontCharset, &F::fontFamilyType, &F::horizontalAlign, &F::verticalAlign, &F::wrapText, &F::indent,
            &F::textRotation, &F::shrinkToFit, &F::readingOrder, &F::autoIndent, &F::numberFormat,
            &F::backgroundColor, &F::backgroundColorTint, &F::patternType, &F::patternForegroundColor,
            &F::patternForegroundColorTint, &F::gradientFill, &F::borders, &F::locked, &F::hidden, &F::quotePrefix>;

}  // namespace

std::optional<CellFormat> decode_compact_format(const ydoc::Txn& txn, ydoc::MapRef map) {
  CellFormat format = domain::cell_format_from_doc_map(domain::doc_map_entries(txn, map));
  if (format == CellFormat{}) return std::nullopt;
  return format;
}

std::optional<std::string> read_map_string(const ydoc::Txn& txn, ydoc::MapRef map, std::string_view key) {
  const ydoc::Value stored = txn.get(map, key);  // the text lives in it
  if (const std::string* text = stored.text()) return *text;
  return std::nullopt;
}

CellFormat default_cell_format() {
  CellFormat format;
  format.fontFamily = "Calibri";
  format.fontSize = 11000;
  format.fontColor = "#000000";
  format.bold = false;
  format.italic = false;
  format.underlineType = "none";
  format.strikethrough = false;
  format.horizontalAlign = "general";
  format.verticalAlign = "bottom";
  format.wrapText = false;
  format.locked = true;
  format.hidden = false;
  return format;
}

CellFormat merge_cell_format(const CellFormat& base, const CellFormat& upper) {
  CellFormat merged = base;
  overlay_all(merged, upper);
  return merged;
}

}  // namespace zem::core::store
