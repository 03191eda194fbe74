#pragma once

// After rows or columns move, every shown cell may sit somewhere new though
// its value did not change: one changed-cell record per cell of each viewport
// registered on the sheet, merged into a recalculation's changed cells.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// A rectangle a front end registered, both ends included.
struct ViewportRegistration {
  std::string viewport_id;
  cell::SheetId sheet;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
};

// Row by row, in registration order; a cell shared by two registrations is
// listed once per registration. A position without a cell has an empty
// identity and an empty value.
std::vector<domain::ChangedCell> viewport_cell_records(const mirror::DocMirror& mirror,
                                                       std::span<const ViewportRegistration> registrations,
                                                       cell::SheetId sheet);

// Appends the records of `more` whose sheet, row and column none of `cells` had before.
void merge_changed_cells(std::vector<domain::ChangedCell>& cells, std::vector<domain::ChangedCell> more);

}  // namespace zem::core::store
