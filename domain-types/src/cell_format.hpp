#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain-types/src/cell_borders.hpp"
#include "domain-types/src/gradient_fill.hpp"
#include "platform/base/src/heap_optional.hpp"

namespace zem::domain {

// The formatting of a cell, row, column, style or text run. Every field may be
// absent, so a format is both a whole format and a patch laid over another.
struct CellFormat {
  std::optional<std::string> fontFamily;
  std::optional<std::uint32_t> fontSize;  // thousandths of a point
  std::optional<std::string> fontColor;
  std::optional<double> fontColorTint;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<std::string> underlineType;
  std::optional<bool> strikethrough;
  std::optional<bool> superscript;
  std::optional<bool> subscript;
  std::optional<bool> fontOutline;
  std::optional<bool> fontShadow;
  std::optional<std::string> fontTheme;
  std::optional<std::uint32_t> fontCharset;
  std::optional<std::uint32_t> fontFamilyType;
  std::optional<std::string> horizontalAlign;
  std::optional<std::string> verticalAlign;
  std::optional<bool> wrapText;
  std::optional<std::uint32_t> indent;
  std::optional<std::int32_t> textRotation;
  std::optional<bool> shrinkToFit;
  std::optional<std::string> readingOrder;
  std::optional<bool> autoIndent;
  std::optional<std::string> numberFormat;
  std::optional<std::string> backgroundColor;
  std::optional<double> backgroundColorTint;
  std::optional<std::string> patternType;
  std::optional<std::string> patternForegroundColor;
  std::optional<double> patternForegroundColorTint;
  // Large and mostly absent: kept on the heap.
  HeapOptional<GradientFillFormat> gradientFill;
  HeapOptional<CellBorders> borders;
  std::optional<bool> locked;
  std::optional<bool> hidden;
  std::optional<bool> quotePrefix;

  friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

}  // namespace zem::domain
