#pragma once

// What every pass shares: the record of one changed cell, the evaluation
// order of the cells a change affects, and the emptying of the per-thread
// caches before a pass.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::scheduler {

// 32 lowercase hexadecimal digits, most significant first.
std::string id_text(cell::u128 id);

// None for a cell the mirror's identity index does not know; a cell without
// a position reports 4294967295 as row and column.
std::optional<domain::ChangedCell> make_changed_cell(const mirror::DocMirror& mirror, cell::CellId cell,
                                                     value::CellValue value);

// The changed cells, volatile cells and all their dependents, level by
// level, then the cells of circular groups' downstream and the groups.
std::vector<cell::CellId> order_affected_cells(const graph::DependencyGraph& graph,
                                               std::span<const cell::CellId> changed, const mirror::DocMirror& mirror);

// Empties this thread's evaluation caches in their fixed order, and retires
// the entries other threads hold from earlier passes.
void clear_pass_caches();

}  // namespace zem::core::scheduler
