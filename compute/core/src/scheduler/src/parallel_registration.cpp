#include "compute/core/src/scheduler/src/parallel_registration.hpp"

#include <algorithm>

#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/src/eval/src/precedents.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "platform/base/src/hash.hpp"
#include "platform/base/src/sharded_map.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::scheduler {

namespace {

struct Position {
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

struct PositionHash {
  std::size_t operator()(const Position& p) const noexcept {
    return hash_words({p.sheet.low(), p.sheet.high(), std::uint64_t(p.row) << 32 | p.col});
  }
};

// Identities handed out during the pool phase to positions that have no
// cell yet, one per position however many formulas name it.
using PendingIds = ShardedMap<Position, CellId, PositionHash>;

class PoolIdentityResolver final : public parser::IdentityLookup {
 public:
  PoolIdentityResolver(const mirror::DocMirror& mirror, PendingIds& pending, CellIdAllocator& ids)
      : mirror_(mirror), pending_(pending), ids_(ids) {}
  CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    if (std::optional<CellId> existing = mirror_.cell_id_at(sheet, row, col)) return *existing;
    return pending_.find_or_make({sheet, row, col}, [&] { return CellId(ids_.draw()); });
  }
  std::optional<parser::LineId> row_identity(SheetId, std::uint32_t) const override { return std::nullopt; }
  std::optional<parser::LineId> column_identity(SheetId, std::uint32_t) const override { return std::nullopt; }
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override {
    return resolve_sheet_name(mirror_, name);
  }
  std::optional<std::string> sheet_name(SheetId sheet) const override {
    const mirror::SheetMirror* s = mirror_.sheet(sheet);
    return s != nullptr ? std::optional(s->name) : std::nullopt;
  }

 private:
  const mirror::DocMirror& mirror_;
  PendingIds& pending_;
  CellIdAllocator& ids_;
};

// What the pool phase read for one item; `formula` is empty when the text did not parse.
struct FormulaOutcome {
  std::string text;
  std::optional<RegisteredFormula> formula;
  graph::PrecedentList precedents;
  std::optional<parser::IdentityFormula> identity;
  bool is_volatile = false;
  std::vector<RangeKey> reads;
};

struct TaskContext {
  const std::vector<std::string>& sheet_names;
  const mirror::DocMirror& mirror;
  PendingIds& pending;
  CellIdAllocator& ids;
};

FormulaOutcome register_formula_task(const FormulaItem& item, const TaskContext& shared) {
  FormulaOutcome out;
  out.text = parser::normalize_expression(item.formula, shared.sheet_names);
  RegistrationParseContext context(shared.mirror, item.sheet);
  auto parsed = parser::parse_formula(out.text, &context);
  if (!parsed) return out;
  std::optional<mirror::CellPosition> at = shared.mirror.position_of(item.sheet, item.cell);
  ReferenceCollection refs =
      collect_references(parsed->expr, item.sheet, shared.mirror, at ? std::optional(at->row) : std::nullopt);
  out.precedents = std::move(refs.precedents);
  out.is_volatile = refs.is_volatile;
  out.identity = identity_form(parsed->expr, out.text, PoolIdentityResolver(shared.mirror, shared.pending, shared.ids),
                               item.sheet);
  eval::RangeRectSet rects;
  mirror::MirrorGridLookup grid(shared.mirror);
  eval::collect_precedents(shared.mirror.sheet_of_cell(item.cell), grid, parsed->expr, rects);
  out.reads.assign(rects.begin(), rects.end());
  const bool dynamic = detect_dynamic_array(parsed->expr);
  out.formula.emplace(std::move(parsed->expr), dynamic);
  return out;
}

// The pool's new identities become cells, unless a cell took the position meanwhile.
void materialise_pending(mirror::DocMirror& mirror, PendingIds& pending) {
  pending.take_all([&](const Position& p, CellId id) {
    if (mirror.cell_id_at(p.sheet, p.row, p.col)) return;
    enter_new_cell(mirror, p.sheet, p.row, p.col, id);
  });
}

struct GraphEntry {
  CellId cell;
  graph::PrecedentList precedents;
};

// The batch's lists, the last of each cell winning, then the lists of
// formulas outside the batch as the old graph held them.
graph::DependencyGraph build_graph(const graph::DependencyGraph& old, std::vector<GraphEntry> entries,
                                   const FlatSet<CellId>& volatile_in_batch, const FlatSet<CellId>& batch) {
  FlatSet<CellId> seen(entries.size());
  std::vector<GraphEntry> kept;
  kept.reserve(entries.size());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (seen.insert(it->cell)) kept.push_back(std::move(*it));
  }
  std::reverse(kept.begin(), kept.end());
  for (const auto& entry : old.precedents) {
    if (!batch.contains(entry.key)) kept.push_back({entry.key, entry.value});
  }
  // Room for every cell a list names, so that no table grows while filling.
  std::size_t named = 0;
  for (const GraphEntry& entry : kept) {
    named += std::ranges::count_if(entry.precedents, [](const graph::Precedent& p) { return p.is_cell(); });
  }
  graph::DependencyGraph graph = graph::DependencyGraph::with_capacity(kept.size(), named);
  {
    graph::BatchMutations batch_mutations(graph);
    for (GraphEntry& entry : kept) batch_mutations.set_precedents_fresh(entry.cell, std::move(entry.precedents));
  }
  for (CellId c : old.volatile_cells) {
    if (!batch.contains(c)) graph.volatile_cells.insert(c);
  }
  for (CellId c : volatile_in_batch) graph.volatile_cells.insert(c);
  return graph;
}

}  // namespace

void register_formulas_parallel(RecalcState& state, mirror::DocMirror& mirror, std::vector<FormulaItem> items) {
  PendingIds pending;
  pending.reserve(items.size());
  const std::vector<std::string> sheet_names = mirror::mirror_sheet_names(mirror);
  const TaskContext shared{sheet_names, mirror, pending, *state.cell_ids};
  std::vector<FormulaOutcome> outcomes =
      parallel_map(items.size(), 64, [&](std::size_t i) { return register_formula_task(items[i], shared); });
  materialise_pending(mirror, pending);

  std::vector<GraphEntry> entries;
  entries.reserve(items.size());
  FlatSet<CellId> volatile_cells;
  FlatSet<CellId> batch(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CellId cell = items[i].cell;
    FormulaOutcome& outcome = outcomes[i];
    batch.insert(cell);
    if (!outcome.formula) {
      // An earlier tree of the cell must not be evaluated in place of the new text.
      mirror::mirror_store_result(mirror, cell, value::CellValue::error(value::CellErrorKind::Name));
      state.formulas.erase(cell);
      state.range_reads.erase(cell);
      state.formula_texts.try_emplace(cell).first->value = std::move(outcome.text);
      continue;
    }
    mirror::mirror_set_cell_formula(mirror, cell, std::move(outcome.identity));
    entries.push_back({cell, std::move(outcome.precedents)});
    if (outcome.is_volatile) {
      volatile_cells.insert(cell);
    } else {
      volatile_cells.erase(cell);
    }
    state.formulas.try_emplace(cell).first->value = std::move(*outcome.formula);
    state.formula_texts.try_emplace(cell).first->value = std::move(outcome.text);
    if (!outcome.reads.empty()) state.range_reads.try_emplace(cell).first->value = std::move(outcome.reads);
  }
  state.graph = build_graph(state.graph, std::move(entries), volatile_cells, batch);
}

}  // namespace zem::core::scheduler
