#pragma once

// The rectangles registered on one sheet, for finding those that contain a
// position. An interval tree over rows alone visits every rectangle that
// spans the row, whatever its columns: a column of running totals
// (A1:A1, A1:A2, ..., A1:An) makes each query in the next column visit
// them all. So the rectangles are grouped by their column span, one row
// tree per span, and a tree over the spans picks the groups whose columns
// contain the position: within a group every row match is a hit.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/interval_tree.hpp"

namespace zem::graph {

class SheetRangeIndex {
 public:
  static SheetRangeIndex build(std::span<const RangeKey> keys);

  std::size_t size() const { return size_; }

  // Calls visit(const RangeKey&) for every rectangle containing (row, col).
  template <class Visit>
  void visit_containing(std::uint32_t row, std::uint32_t col, Visit&& visit) const {
    column_spans_.visit_containing(col, 0, [&](const RangeKey& span) {
      by_span_[group_of(span)].visit_containing(row, col, visit);
    });
  }

 private:
  // A column span as a one-column rectangle whose rows are the span's
  // columns; its sheet field carries the group number.
  static RangeKey span_key(std::uint32_t group, std::uint32_t c1, std::uint32_t c2) {
    return RangeKey{SheetId(group), c1, 0, c2, 0};
  }
  static std::uint32_t group_of(const RangeKey& span) { return std::uint32_t(span.sheet.value); }

  IntervalTree column_spans_;
  std::vector<IntervalTree> by_span_;
  std::size_t size_ = 0;
};

}  // namespace zem::graph
