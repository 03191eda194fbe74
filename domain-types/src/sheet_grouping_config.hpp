#pragma once

#include <vector>

#include "domain-types/src/outline_group.hpp"

namespace zem::domain {

// A sheet's outline: its row and column groups in list order and the four
// outline settings.
struct SheetGroupingConfig {
  std::vector<OutlineGroup> rowGroups;
  std::vector<OutlineGroup> columnGroups;
  bool summaryRowsBelow = true;
  bool summaryColumnsRight = true;
  bool showOutlineSymbols = true;
  bool showOutlineLevelButtons = true;
  friend bool operator==(const SheetGroupingConfig&, const SheetGroupingConfig&) = default;
};

}  // namespace zem::domain
