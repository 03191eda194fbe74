#pragma once

#include <optional>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

// `Sheet` with the sheet's identity, or `Workbook` (no sheet).
struct NamedRangeScope {
  std::optional<cell::SheetId> sheet;

  static NamedRangeScope workbook() { return {}; }
  static NamedRangeScope of_sheet(cell::SheetId id) { return {id}; }
  friend bool operator==(const NamedRangeScope&, const NamedRangeScope&) = default;
};

}  // namespace zem::domain
