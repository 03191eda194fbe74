#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

// A sheet's general properties as its "meta" map holds them.
struct SheetMeta {
  std::string id;
  std::string name;
  std::optional<std::string> tabColor;
  double defaultRowHeight = 15.0;
  double defaultColWidth = 8.43;
  std::uint32_t frozenRows = 0;
  std::uint32_t frozenCols = 0;
  bool hidden = false;
  friend bool operator==(const SheetMeta&, const SheetMeta&) = default;
};

// A column range of an imported file, kept for its export; columns counted from 1.
struct TrailingColRange {
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  double width = 0;
  bool hidden = false;
  bool collapsed = false;
  bool bestFit = false;
  bool customWidth = false;
  std::optional<std::uint32_t> styleId;
  friend bool operator==(const TrailingColRange&, const TrailingColRange&) = default;
};

}  // namespace zem::domain
