#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

enum class SheetViewPane : unsigned char { BottomLeft, BottomRight, TopLeft, TopRight };

// One selection of a sheet view, as an imported sheet keeps it.
struct SheetViewSelection {
  std::optional<SheetViewPane> pane;
  std::optional<std::string> active_cell;
  std::optional<std::uint32_t> active_cell_id;
  std::optional<std::string> sqref;
  friend bool operator==(const SheetViewSelection&, const SheetViewSelection&) = default;
};

}  // namespace zem::domain
