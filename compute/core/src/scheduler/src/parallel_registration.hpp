#pragma once

// Many formulas registered at once: the work of each (normalising, parsing,
// collecting references, writing the identity form, finding read
// rectangles) runs on the worker pool, reading only; the results are merged
// on the calling thread in input order and the dependency graph is rebuilt
// once. Cycles are not tested here: recalculation finds them.

#include <string>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

struct FormulaItem {
  CellId cell;
  SheetId sheet;
  std::string formula;
};

// Never fails: a text that does not parse leaves #NAME? in its cell and its
// text for the next full recalculation. Formulas registered before and not
// in the batch keep their place in the graph.
void register_formulas_parallel(RecalcState& state, mirror::DocMirror& mirror, std::vector<FormulaItem> items);

}  // namespace zem::core::scheduler
