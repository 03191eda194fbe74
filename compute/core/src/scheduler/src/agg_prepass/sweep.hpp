#pragma once

// The values of every member of a run of filled-down aggregates in one pass
// over their columns, or nothing when the run cannot be answered safely and
// is left to ordinary evaluation.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/pattern.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

// Consecutive rows of one column holding equal patterns and wrappers.
struct AggGroup {
  AggPattern pattern;
  AggWrapper wrapper;
  SheetId sheet;
  std::uint32_t col = 0;
  std::uint32_t first_row = 0;
  std::vector<CellId> members;  // row order, from first_row
};

// The registered formula cells by column, so that asking which rows of a
// range hold one costs a search, not a look at every row.
class FormulaCells {
 public:
  FormulaCells(const RecalcState& state, const mirror::DocMirror& mirror);
  // The formula cells in rows [first, end) of the column, in row order.
  template <class Visit>
  void for_each_in(SheetId sheet, std::uint32_t col, std::uint64_t first, std::uint64_t end, Visit&& visit) const {
    const auto* found = columns_.find(mirror::ColumnKey{sheet, col});
    if (found == nullptr) return;
    const std::vector<Entry>& list = found->value;
    auto it = std::ranges::lower_bound(list, first, {}, &Entry::row);
    for (; it != list.end() && it->row < end; ++it) visit(it->cell);
  }

 private:
  struct Entry {
    std::uint64_t row;
    CellId cell;
  };
  FlatMap<mirror::ColumnKey, std::vector<Entry>> columns_;
};

// What a sweep reads besides the group: the workbook, the formula cells and
// the cells evaluated so far in the pass.
struct SweepInputs {
  const RecalcState& state;
  const mirror::DocMirror& mirror;
  const FormulaCells& formulas;
  const FlatSet<CellId>& done;
};

// True when the sheet is unknown, or a row of the range holds a formula cell
// not yet evaluated in the pass.
bool range_has_pending_formula(const SweepInputs& in, SheetId sheet, std::uint32_t col, std::uint32_t first,
                               std::uint32_t end);

std::optional<std::vector<value::CellValue>> run_agg_prepass(const AggGroup& group, const SweepInputs& in);

}  // namespace zem::core::scheduler
