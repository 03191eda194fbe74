#pragma once

// The ranges and column lookup indexes one recalculation pass shares among
// its formulas, with the rules by which what a level writes drops them.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/src/eval/src/lookup/index.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/written_cells.hpp"

namespace zem::core::scheduler {

using graph::RangeKey;

struct WrittenCell {
  cell::SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

class PassCaches {
 public:
  // Filled between levels; `prefilled` is the pass's range cache, the rest
  // is what evaluations add while a level runs.
  eval::RangeCache ranges;
  eval::LookupIndexCache columns;

  // Materialises the keys not held, and those holding a cell written in the pass.
  void refresh_range_cache(std::span<const RangeKey> keys, const mirror::DocMirror& mirror);
  void invalidate_written_cells(std::span<const WrittenCell> cells);
  void invalidate_written_rectangles(std::span<const RangeKey> rects);
  // Whether the cell was already noted.
  bool note_written_cell(const WrittenCell& cell);
  std::uint64_t materializations() const { return materializations_; }

 private:
  // Drops the cached rectangles holding one of the cells.
  void drop_holding(const WrittenCells& cells);
  void drop_overlapping(const RangeKey& rect);

  // A written cell as a one-cell rectangle.
  WrittenCells written_;
  std::uint64_t materializations_ = 0;
};

}  // namespace zem::core::scheduler
