#include "compute/core/src/storage/src/engine/batch_cell_writes.hpp"

#include <optional>
#include <utility>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/storage/src/engine/cell_input.hpp"
#include "compute/core/src/storage/src/engine/cell_record_writer.hpp"
#include "compute/core/src/storage/src/engine/own_writes.hpp"
#include "compute/core/src/storage/src/engine/recalc_link.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {

namespace {

using OldValues = FlatMap<cell::CellId, value::CellValue>;

value::CellValue mirror_value(const EngineState& state, cell::CellId cell) {
  const value::CellValue* now = mirror::cell_value_by_id(state.mirror, cell);
  return now ? *now : value::CellValue();
}

}  // namespace

std::optional<cell::CellId> existing_cell_at(const EngineState& state, const ydoc::Txn& txn, cell::SheetId sheet,
                                             std::uint32_t row, std::uint32_t col) {
  if (auto id = cell_id_at_cached(txn, state.document.roots, state.grid_indexes, sheet, row, col)) return id;
  return state.mirror.cell_id_at(sheet, row, col);
}

std::expected<domain::RecalcResult, ComputeError> write_cells_by_id(EngineState& state,
                                                                    std::span<const CellWrite> edits,
                                                                    bool skip_cycle_check) {
  OldValues old_values(edits.size());
  std::vector<CellWrite> entered;
  entered.reserve(edits.size());
  {
    OwnWrites own(state.observer_mute);
    auto txn = state.document.doc->write("user");
    CellRecordWriter writer(txn, state.document.roots);
    for (const CellWrite& edit : edits) {
      ClassifiedInput input = classify_typed_input(edit.input);
      if (auto grid = state.grid_indexes.find(edit.sheet); grid != state.grid_indexes.end())
        writer.write(grid->second, edit.cell, edit.row, edit.col, input.value, input.formula);
      old_values[edit.cell] = mirror_value(state, edit.cell);
      mirror::mirror_write_cell(state.mirror, edit.sheet, edit.cell, edit.row, edit.col, input.value, std::nullopt);
      entered.push_back({edit.sheet, edit.cell, edit.row, edit.col, registration_input(input, edit.input)});
    }
  }
  domain::RecalcResult result = ZEM_TRY(recalc_after_cell_writes(state, entered, skip_cycle_check));
  fill_old_values(result, old_values);
  return result;
}

std::expected<domain::RecalcResult, ComputeError> apply_replace_all(EngineState& state,
                                                                    std::span<const PositionEdit> edits,
                                                                    bool skip_cycle_check) {
  std::vector<CellWrite> writes;
  writes.reserve(edits.size());
  {
    const ydoc::ReadTxn txn = state.document.doc->read();
    for (const PositionEdit& edit : edits) {
      std::optional<cell::CellId> id = existing_cell_at(state, txn, edit.sheet, edit.row, edit.col);
      const bool blank = (edit.input.empty() || edit.input.front() != '\0') &&
                         value::trim_unicode_space(edit.input).empty();
      if (blank && !id) continue;
      if (!id) id = cell::CellId(state.grid_identities->draw());
      writes.push_back({edit.sheet, *id, edit.row, edit.col, edit.input});
    }
  }
  if (writes.empty()) return domain::RecalcResult{};
  return write_cells_by_id(state, writes, skip_cycle_check);
}

std::expected<domain::RecalcResult, ComputeError> forget_removed_cells(EngineState& state,
                                                                       std::span<const cell::CellId> ids) {
  mirror::DocMirror& m = state.mirror;
  auto drop_projection = [&](cell::CellId anchor) {
    if (auto p = m.projections.remove_projection(anchor)) {
      mirror::mirror_clear_spill_area(m, p->sheet, p->row, p->col, p->rows, p->cols);
      return true;
    }
    return false;
  };
  std::vector<cell::CellId> changed;
  changed.reserve(ids.size());
  for (cell::CellId id : ids) {
    drop_projection(id);
    std::optional<cell::SheetId> sheet = m.sheet_of_cell(id);
    std::optional<mirror::CellPosition> at = sheet ? m.position_of(*sheet, id) : std::nullopt;
    if (at) {
      if (auto hit = m.projections.projection_at(*sheet, at->row, at->col); hit && hit->anchor != id) {
        const cell::CellId anchor = hit->anchor;
        drop_projection(anchor);
        mirror::mirror_store_result(m, anchor, value::CellValue::error(value::CellErrorKind::Spill));
        changed.push_back(anchor);
      }
      mirror::mirror_write_cell(m, *sheet, id, at->row, at->col, value::CellValue(), std::nullopt);
    } else {
      mirror::mirror_set_cell_value(m, id, value::CellValue());
      mirror::mirror_set_cell_formula(m, id, std::nullopt);
    }
    scheduler::unregister_formula(state.recalc, m, id);
    changed.push_back(id);
  }
  return recalc_dependents_of(state, changed);
}

std::expected<domain::RecalcResult, ComputeError> clear_cells_by_id(EngineState& state,
                                                                    std::span<const cell::CellId> ids) {
  OldValues old_values(ids.size());
  for (cell::CellId id : ids) old_values[id] = mirror_value(state, id);
  domain::RecalcResult result = ZEM_TRY(forget_removed_cells(state, ids));
  fill_old_values(result, old_values);

  OwnWrites own(state.observer_mute);
  auto txn = state.document.doc->write("user");
  for (cell::CellId id : ids) {
    for (auto& [sheet, grid] : state.grid_indexes) {
      if (!grid.position_of(id)) continue;
      if (auto cells = doc::sheet_cells_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value)))
        txn.remove(*cells, doc::id_hex(id.value));
      mirror::mirror_remove_cell(state.mirror, id);
      doc::remove_cell_id(grid, id);
      break;
    }
  }
  return result;
}

domain::MutationResult with_id_list_data(domain::MutationResult result, std::span<const std::string> texts) {
  json::JsonValue::Array list;
  list.reserve(texts.size());
  for (const std::string& text : texts) list.emplace_back(text);
  result.data = json::JsonValue(std::move(list));
  return result;
}

}  // namespace zem::core::store
