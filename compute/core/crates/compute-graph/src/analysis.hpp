#pragma once

// Positions of a set of cells grouped by sheet and sorted row by row, so that
// the cells inside a rectangle are found with two binary searches.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

struct PositionRecord {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  CellId cell;
};

class SheetPositionIndex {
 public:
  void add(SheetId sheet, PositionRecord record) { by_sheet_[sheet].push_back(record); }
  // Sorts every sheet's records by (row, col); call once after the adds.
  void sort();
  const std::vector<PositionRecord>* records_of(SheetId sheet) const;

 private:
  FlatMap<SheetId, std::vector<PositionRecord>> by_sheet_;
};

// The records of the key's sheet whose row lies in [r1, r2]; the caller keeps
// those whose column lies in [c1, c2].
struct RowBand {
  std::span<const PositionRecord> records;
  RangeKey key;
};

RowBand rows_in_band(const SheetPositionIndex& index, const RangeKey& key);

}  // namespace zem::graph
