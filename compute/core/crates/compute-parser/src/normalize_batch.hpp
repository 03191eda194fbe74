#pragma once

// The formulas of a workbook snapshot, repaired on the worker pool before they
// are registered.

#include <string>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "platform/base/src/uuid_text.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::parser {

struct NormalizedFormula {
  SheetId sheet;
  CellId cell;
  std::string formula;
  friend bool operator==(const NormalizedFormula&, const NormalizedFormula&) = default;
};

// Sheets have `id` (UUID text) and `cells`; cells have `cellId` (UUID text) and
// an optional `formula`. A sheet or cell whose identity is not a UUID text is
// left out, as is a cell without a formula. Results come in sheet order, then
// cell order.
template <class Sheets>
std::vector<NormalizedFormula> normalize_formulas_parallel(const Sheets& sheets) {
  const auto per_sheet = parallel_map(std::size(sheets), 1, [&](std::size_t i) {
    std::vector<NormalizedFormula> out;
    const auto& sheet = sheets[i];
    const auto sheet_id = uuid::parse(sheet.id);
    if (!sheet_id) return out;
    for (const auto& cell : sheet.cells) {
      if (!cell.formula) continue;
      const auto cell_id = uuid::parse(cell.cellId);
      if (!cell_id) continue;
      out.push_back({SheetId(uuid::to_u128(*sheet_id)), CellId(uuid::to_u128(*cell_id)),
                     repair_stored_formula(*cell.formula)});
    }
    return out;
  });
  std::vector<NormalizedFormula> all;
  for (const auto& formulas : per_sheet) all.insert(all.end(), formulas.begin(), formulas.end());
  return all;
}

}  // namespace zem::parser
