#include "compute/core/src/storage/src/hydration/imported_style.hpp"

#include <cmath>

#include "compute/core/src/storage/src/infra/doc_numbers.hpp"

namespace zem::core::store {

domain::CellFormat imported_style_to_cell_format(const domain::ImportedCellStyle& style) {
  using Diagonal = domain::ImportedCellStyle::Diagonal;
  domain::CellFormat format;
  if (const auto& font = style.font) {
    format.fontFamily = font->name;
    if (font->size) format.fontSize = saturating_from_number<std::uint32_t>(std::round(double(*font->size) * 1000));
    format.fontColor = font->color;
    format.fontColorTint = font->colorTint;
    format.fontCharset = font->charset;
    format.fontFamilyType = font->family;
    format.fontTheme = font->theme;
    format.underlineType = font->underline;
    format.bold = font->bold;
    format.italic = font->italic;
    format.strikethrough = font->strikethrough;
    format.superscript = font->superscript;
    format.subscript = font->subscript;
  }
  if (const auto& fill = style.fill) {
    format.backgroundColor = fill->backgroundColor;
    format.backgroundColorTint = fill->backgroundColorTint;
    format.patternType = fill->patternType;
    format.patternForegroundColor = fill->patternForegroundColor;
    format.patternForegroundColorTint = fill->patternForegroundColorTint;
    format.gradientFill = fill->gradientFill;
  }
  if (const auto& border = style.border) {
    domain::CellBorders& borders = format.borders.emplace();
    borders.top = border->top;
    borders.right = border->right;
    borders.bottom = border->bottom;
    borders.left = border->left;
    borders.diagonal = border->diagonal;
    if (border->direction == Diagonal::up || border->direction == Diagonal::both) borders.diagonalUp = true;
    if (border->direction == Diagonal::down || border->direction == Diagonal::both) borders.diagonalDown = true;
  }
  if (const auto& alignment = style.alignment) {
    format.horizontalAlign = alignment->horizontal;
    format.verticalAlign = alignment->vertical;
    format.textRotation = alignment->textRotation;
    format.indent = alignment->indent;
    format.wrapText = alignment->wrapText;
    format.shrinkToFit = alignment->shrinkToFit;
    format.autoIndent = alignment->autoIndent;
  }
  format.numberFormat = style.numberFormat;
  if (const auto& protection = style.protection) {
    format.locked = protection->locked;
    format.hidden = protection->hidden;
  }
  return format;
}

}  // namespace zem::core::store
