#pragma once

#include <optional>
#include <string>

namespace zem::domain {

// One border line of a cell: style and colour are free text, kept as given.
struct CellBorderSide {
  std::optional<std::string> style;
  std::optional<std::string> color;
  std::optional<double> colorTint;

  friend bool operator==(const CellBorderSide&, const CellBorderSide&) = default;
};

// The border set of a cell format; every line and flag may be unset.
struct CellBorders {
  std::optional<CellBorderSide> top;
  std::optional<CellBorderSide> right;
  std::optional<CellBorderSide> bottom;
  std::optional<CellBorderSide> left;
  std::optional<CellBorderSide> diagonal;
  std::optional<bool> diagonalUp;
  std::optional<bool> diagonalDown;
  std::optional<CellBorderSide> vertical;
  std::optional<CellBorderSide> horizontal;
  std::optional<bool> outline;

  friend bool operator==(const CellBorders&, const CellBorders&) = default;
};

// The closed set of border line names used by conditional-format styles.
enum class BorderLineStyle : unsigned char {
  none,
  thin,
  medium,
  thick,
  dashed,
  dotted,
  double_,
  hair,
  mediumDashed,
  dashDot,
  mediumDashDot,
  dashDotDot,
  mediumDashDotDot,
  slantDashDot,
};

}  // namespace zem::domain
