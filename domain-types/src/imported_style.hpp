#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain-types/src/cell_borders.hpp"
#include "domain-types/src/gradient_fill.hpp"

namespace zem::domain {

// A cell format of an imported file with its font, fill, border, alignment,
// number format and protection already resolved; every group and item may be absent.
struct ImportedCellStyle {
  struct Font {
    std::optional<double> colorTint;
    std::optional<std::string> name;
    std::optional<std::string> color;
    std::optional<std::string> underline;
    std::optional<std::string> theme;
    std::optional<float> size;  // points
    std::optional<std::uint32_t> charset;
    std::optional<std::uint32_t> family;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> strikethrough;
    std::optional<bool> superscript;
    std::optional<bool> subscript;
  };
  struct Fill {
    std::optional<double> backgroundColorTint;
    std::optional<double> patternForegroundColorTint;
    std::optional<GradientFillFormat> gradientFill;
    std::optional<std::string> backgroundColor;
    std::optional<std::string> patternType;
    std::optional<std::string> patternForegroundColor;
  };
  enum class Diagonal : unsigned char { none, up, down, both };
  struct Border {
    std::optional<CellBorderSide> top;
    std::optional<CellBorderSide> bottom;
    std::optional<CellBorderSide> left;
    std::optional<CellBorderSide> right;
    std::optional<CellBorderSide> diagonal;
    Diagonal direction = Diagonal::none;
  };
  struct Alignment {
    std::optional<std::string> horizontal;
    std::optional<std::string> vertical;
    std::optional<std::int32_t> textRotation;
    std::optional<std::uint32_t> indent;
    std::optional<bool> wrapText;
    std::optional<bool> shrinkToFit;
    std::optional<bool> autoIndent;
  };
  struct Protection {
    std::optional<bool> locked;
    std::optional<bool> hidden;
  };

  std::optional<Font> font;
  std::optional<Fill> fill;
  std::optional<Border> border;
  std::optional<Alignment> alignment;
  std::optional<std::string> numberFormat;
  std::optional<Protection> protection;
};

}  // namespace zem::domain
