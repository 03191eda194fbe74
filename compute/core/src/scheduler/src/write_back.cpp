#include "compute/core/src/scheduler/src/write_back.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheet_name_key.hpp"
#include "compute/core/src/mirror/src/spill_area.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::scheduler {

using value::CellValue;

namespace {

struct Evaluated {
  bool skipped = true;
  SheetId sheet;
  std::optional<std::string> error;
  CellValue value;
};

Evaluated evaluate_cell(const RecalcState& state, const mirror::DocMirror& mirror, CellId cell, PassCaches& caches) {
  Evaluated out;
  const auto* formula = state.formulas.find(cell);
  std::optional<SheetId> sheet = mirror.sheet_of_cell(cell);
  if (formula == nullptr || !sheet) return out;
  out.skipped = false;
  out.sheet = *sheet;
  eval::MirrorContext context(eval::EvalHead{cell, *sheet, &mirror}, &caches.columns, &caches.ranges);
  if (formula->value.program) {
    out.value = formula->value.program->run(context);
    return out;
  }
  eval::ValueResult r = eval::sync_block_on(context, formula->value.ast);
  if (r) {
    out.value = std::move(*r);
  } else {
    out.error = display(r.error());
    out.value = CellValue::error(value::CellErrorKind::Calc);
  }
  return out;
}

void clear_old(mirror::DocMirror& mirror, CellId anchor) {
  if (std::optional<graph::Projection> p = mirror.projections.remove_projection(anchor)) {
    mirror::mirror_clear_spill_area(mirror, p->sheet, p->row, p->col, p->rows, p->cols);
  }
}

CellValue top_left(const value::CellArray& a) { return a.data().empty() ? CellValue() : a.data().front(); }

void update_projection(const RecalcState& state, mirror::DocMirror& mirror, CellId anchor, SheetId sheet,
                       CellValue& v, LevelOutput& out) {
  std::optional<graph::Projection> before;
  if (const graph::Projection* p = mirror.projections.find(anchor)) before = *p;
  if (const value::SharedArray* shared = v.as_array()) {
    const value::CellArray& a = **shared;
    const std::size_t c = a.cols(), r = a.rows();
    if (r > 1 || c > 1) {
      const auto* formula = state.formulas.find(anchor);
      std::optional<mirror::CellPosition> at = mirror.position_of(sheet, anchor);
      if (mirror.single_cell_array_anchors.contains(anchor) || formula == nullptr || !formula->value.is_dynamic_array) {
        clear_old(mirror, anchor);
        v = top_left(a);
      } else if (at) {
        if (mirror::find_spill_blocker(mirror, sheet, at->row, at->col, std::uint32_t(r), std::uint32_t(c), anchor)) {
          clear_old(mirror, anchor);
          v = CellValue::error(value::CellErrorKind::Spill);
        } else {
          const graph::Projection next{anchor, sheet, at->row, at->col, std::uint32_t(r), std::uint32_t(c)};
          if (before && *before != next) clear_old(mirror, anchor);
          mirror.projections.insert_projection(next);
          mirror::mirror_write_spill(mirror, sheet, at->row, at->col, v);
          domain::ProjectionChange change{id_text(anchor.value), id_text(sheet.value), {}};
          for (std::size_t i = 0; i < r; ++i) {
            for (std::size_t j = 0; j < c; ++j) {
              if (i == 0 && j == 0) continue;
              const std::size_t k = i * c + j;
              change.projectionCells.push_back({change.sourceCellId, std::uint32_t(at->row + i),
                                                std::uint32_t(at->col + j),
                                                k < a.data().size() ? a.data()[k] : CellValue()});
            }
          }
          if (!change.projectionCells.empty()) out.projections.push_back(std::move(change));
        }
      }
    } else if (r == 1 && c == 1) {
      v = top_left(a);
      clear_old(mirror, anchor);
    }
  } else {
    clear_old(mirror, anchor);
  }
  std::optional<graph::Projection> after;
  if (const graph::Projection* p = mirror.projections.find(anchor)) after = *p;
  if (before.has_value() != after.has_value() || (before && *before != *after)) out.deltas.push_back({before, after});
}

void record_if_changed(const mirror::DocMirror& mirror, CellId cell, const CellValue* old, const CellValue& now,
                       LevelOutput& out) {
  if (old != nullptr && cell_values_equal(*old, now)) return;
  if (auto record = make_changed_cell(mirror, cell, now)) out.changed.push_back(std::move(*record));
}

void write_back(const RecalcState& state, mirror::DocMirror& mirror, CellId cell, SheetId sheet, CellValue v,
                LevelOutput& out) {
  update_projection(state, mirror, cell, sheet, v, out);
  const CellValue* stored = mirror::cell_value_by_id(mirror, cell);
  std::optional<CellValue> old = stored != nullptr ? std::optional(*stored) : std::nullopt;
  if (const value::SharedArray* shared = v.as_array()) {
    CellValue shown = top_left(**shared);
    record_if_changed(mirror, cell, old ? &*old : nullptr, shown, out);
    mirror::mirror_store_result(mirror, cell, shown);
    mirror::mirror_set_cell_value(mirror, cell, std::move(v));
    return;
  }
  if (v.is_null()) v = CellValue::number(0);
  record_if_changed(mirror, cell, old ? &*old : nullptr, v, out);
  mirror::mirror_store_result(mirror, cell, std::move(v));
}

void finish(const RecalcState& state, mirror::DocMirror& mirror, CellId cell, Evaluated e, LevelOutput& out,
            domain::RecalcMetrics& metrics) {
  if (e.skipped) return;
  ++metrics.cellsEvaluated;
  if (e.error || e.value.as_error() != nullptr) ++metrics.cellsWithErrors;
  if (e.error) out.errors.push_back({id_text(cell.value), id_text(e.sheet.value), std::move(*e.error)});
  write_back(state, mirror, cell, e.sheet, std::move(e.value), out);
}

// A pool thread's evaluator caches from an earlier pass must not answer in
// this one; the library's tables retire themselves by generation.
void forget_earlier_passes() {
  thread_local std::uint64_t seen = 0;
  const std::uint64_t now = fn::cache_generation();
  if (seen == now) return;
  eval::clear_subexpr_cache();
  mirror::clear_mirror_thread_cache();
  seen = now;
}

}  // namespace

void write_bulk_result(mirror::DocMirror& mirror, CellId cell, CellValue value, LevelOutput& out) {
  if (value.is_null()) value = CellValue::number(0);
  const CellValue* stored = mirror::cell_value_by_id(mirror, cell);
  const CellValue old = stored != nullptr ? *stored : CellValue();
  mirror::mirror_store_result(mirror, cell, value);
  if (!cell_values_equal(old, value)) {
    if (auto record = make_changed_cell(mirror, cell, std::move(value))) out.changed.push_back(std::move(*record));
  }
}

void evaluate_level_sequential(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells,
                               LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics) {
  if (state.formulas.empty()) return;
  for (CellId cell : cells) finish(state, mirror, cell, evaluate_cell(state, mirror, cell, caches), out, metrics);
}

void evaluate_level_parallel(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells,
                             LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics,
                             const fn::SumifsCacheSnapshot* snapshot) {
  const mirror::DocMirror& reading = mirror;
  std::vector<Evaluated> results = parallel_map(cells.size(), 16, [&](std::size_t i) {
    forget_earlier_passes();
    if (snapshot != nullptr) fn::seed_sumifs_cache(*snapshot);
    return evaluate_cell(state, reading, cells[i], caches);
  });
  for (std::size_t i = 0; i < cells.size(); ++i) finish(state, mirror, cells[i], std::move(results[i]), out, metrics);
}

bool cell_values_equal(const CellValue& a, const CellValue& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case CellValue::Kind::Number: {
      const double x = *a.as_number(), y = *b.as_number();
      return x == y || (x != x && y != y);
    }
    case CellValue::Kind::Text: return **a.as_text() == **b.as_text();
    case CellValue::Kind::Boolean: return *a.as_boolean() == *b.as_boolean();
    case CellValue::Kind::Error:
      return a.as_error()->kind == b.as_error()->kind && a.as_error()->message == nullptr &&
             b.as_error()->message == nullptr;
    case CellValue::Kind::Null: return true;
    case CellValue::Kind::Array: {
      const value::CellArray &x = **a.as_array(), &y = **b.as_array();
      if (x.cols() != y.cols() || x.rows() != y.rows() || x.data().size() != y.data().size()) return false;
      for (std::size_t i = 0; i < x.data().size(); ++i) {
        if (!cell_values_equal(x.data()[i], y.data()[i])) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace zem::core::scheduler
