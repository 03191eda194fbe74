#pragma once

#include <optional>
#include <string>

#include "domain-types/src/cell_borders.hpp"
#include "domain-types/src/hex_color_json.hpp"

namespace zem::domain {

enum class UnderlineType : unsigned char { none, single, double_, singleAccounting, doubleAccounting };

// What a matching conditional-format rule does to a cell's look; every field
// may be unset.
struct CfRenderStyle {
  std::optional<HexColor> backgroundColor;
  std::optional<HexColor> fontColor;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<UnderlineType> underlineType;
  std::optional<bool> strikethrough;
  std::optional<HexColor> borderColor;
  std::optional<BorderLineStyle> borderStyle;
  std::optional<HexColor> borderTopColor;
  std::optional<BorderLineStyle> borderTopStyle;
  std::optional<HexColor> borderBottomColor;
  std::optional<BorderLineStyle> borderBottomStyle;
  std::optional<HexColor> borderLeftColor;
  std::optional<BorderLineStyle> borderLeftStyle;
  std::optional<HexColor> borderRightColor;
  std::optional<BorderLineStyle> borderRightStyle;
  std::optional<std::string> numberFormat;

  friend bool operator==(const CfRenderStyle&, const CfRenderStyle&) = default;
};

}  // namespace zem::domain
