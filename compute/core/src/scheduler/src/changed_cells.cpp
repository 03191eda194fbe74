#include "compute/core/src/scheduler/src/changed_cells.hpp"

#include "compute/core/crates/compute-functions/src/criteria/column_index.hpp"
#include "compute/core/crates/compute-functions/src/criteria/range_caches.hpp"
#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"
#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/sheet_name_key.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {

std::string id_text(cell::u128 id) { return uuid::to_hex(uuid::from_u128(id)); }

std::optional<domain::ChangedCell> make_changed_cell(const mirror::DocMirror& mirror, cell::CellId cell,
                                                     value::CellValue value) {
  std::optional<cell::SheetId> sheet = mirror.sheet_of_cell(cell);
  if (!sheet) return std::nullopt;
  std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, cell);
  domain::ChangedCell out;
  out.cellId = id_text(cell.value);
  out.sheetId = id_text(sheet->value);
  out.row = at ? at->row : UINT32_MAX;
  out.col = at ? at->col : UINT32_MAX;
  out.value = std::move(value);
  return out;
}

std::vector<cell::CellId> order_affected_cells(const graph::DependencyGraph& graph,
                                               std::span<const cell::CellId> changed, const mirror::DocMirror& mirror) {
  MirrorAddresses addresses(mirror);
  graph::PositionLookup lookup{addresses};
  graph::AffectedCells affected = graph::collect_affected_cells(graph, changed, lookup);
  graph::AffectedTopoOrder order = graph::topo_order_affected(graph, affected, lookup);
  std::vector<cell::CellId> out;
  out.reserve(affected.cells.size());
  for (const auto* lists : {&order.levels, &order.downstream_levels, &order.cycles}) {
    for (cell::CellId c : lists->items()) out.push_back(c);
  }
  return out;
}

void clear_pass_caches() {
  fn::advance_cache_generation();
  fn::clear_sorted_cache();
  fn::clear_frequency_cache();
  fn::clear_bitmask_cache();
  fn::clear_column_index_cache();
  fn::clear_sumifs_result_cache();
  eval::retire_subexpr_cache();
  mirror::clear_mirror_thread_cache();
}

}  // namespace zem::core::scheduler
