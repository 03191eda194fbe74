#include "compute/core/crates/compute-graph/src/analysis.hpp"

#include <algorithm>

namespace zem::graph {

void SheetPositionIndex::sort() {
  for (auto& entry : by_sheet_) {
    std::sort(entry.value.begin(), entry.value.end(), [](const PositionRecord& a, const PositionRecord& b) {
      return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
  }
}

const std::vector<PositionRecord>* SheetPositionIndex::records_of(SheetId sheet) const {
  const auto* entry = by_sheet_.find(sheet);
  return entry != nullptr ? &entry->value : nullptr;
}

RowBand rows_in_band(const SheetPositionIndex& index, const RangeKey& key) {
  const std::vector<PositionRecord>* records = index.records_of(key.sheet);
  if (records == nullptr) return {{}, key};
  auto first = std::lower_bound(records->begin(), records->end(), key.r1,
                                [](const PositionRecord& r, std::uint32_t row) { return r.row < row; });
  auto last = std::upper_bound(first, records->end(), key.r2,
                               [](std::uint32_t row, const PositionRecord& r) { return row < r.row; });
  return {std::span<const PositionRecord>(first, last), key};
}

}  // namespace zem::graph
