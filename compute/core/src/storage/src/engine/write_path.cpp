#include "compute/core/src/storage/src/engine/write_path.hpp"

#include <cmath>
#include <utility>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-wire/src/viewport.hpp"
#include "compute/core/src/scheduler/src/cell_input.hpp"
#include "compute/core/src/storage/src/engine/recalc_link.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::store {

namespace {

std::optional<cell::SheetId> sheet_of_text(const std::string& text) {
  auto bytes = uuid::parse(text);
  if (!bytes) return std::nullopt;
  return cell::SheetId(uuid::to_u128(*bytes));
}

// The sheets of the changed cells, then of the projection changes, each once.
std::vector<cell::SheetId> touched_sheets(const domain::RecalcResult& result) {
  std::vector<cell::SheetId> sheets;
  auto note = [&](const std::string& text) {
    auto sheet = sheet_of_text(text);
    if (sheet && std::find(sheets.begin(), sheets.end(), *sheet) == sheets.end()) sheets.push_back(*sheet);
  };
  for (const domain::ChangedCell& c : result.changedCells) note(c.sheetId);
  for (const domain::ProjectionChange& p : result.projectionChanges) note(p.sheetId);
  return sheets;
}

}  // namespace

std::optional<ydoc::MapRef> sheet_child_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet,
                                            std::string_view name) {
  return doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), name);
}

std::expected<domain::RecalcResult, ComputeError> recalc_after_write(EngineState& state, cell::SheetId sheet,
                                                                     cell::CellId cell, std::uint32_t row,
                                                                     std::uint32_t col, std::string_view input) {
  std::vector<cell::CellId> changed{cell};
  for (cell::CellId broken : scheduler::apply_cell_edits(state.recalc, state.mirror, sheet, cell, row, col, input, false))
    changed.push_back(broken);
  return recalc_dependents_of(state, changed);
}

std::expected<domain::RecalcResult, ComputeError> recalc_after_cell_writes(EngineState& state,
                                                                           std::span<const CellWrite> writes,
                                                                           bool skip_cycle_check) {
  std::vector<cell::CellId> changed;
  changed.reserve(writes.size());
  for (const CellWrite& w : writes) {
    changed.push_back(w.cell);
    for (cell::CellId broken : scheduler::apply_cell_edits(state.recalc, state.mirror, w.sheet, w.cell, w.row, w.col,
                                                           w.input, skip_cycle_check))
      changed.push_back(broken);
  }
  return recalc_dependents_of(state, changed);
}

void complete_recalc_result(EngineState& state, domain::RecalcResult& result) { state.pending_patch = result; }

std::string build_changed_cells_patch(EngineState& state) {
  std::optional<domain::RecalcResult> pending = std::exchange(state.pending_patch, std::nullopt);
  if (!pending) return std::string(2, '\0');
  return encode_changed_cells_patch(*pending, state.viewports);
}

std::string encode_changed_cells_patch(const domain::RecalcResult& result, const ViewportRegistry& viewports) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (cell::SheetId sheet : touched_sheets(result)) {
    const std::string sheet_hex(doc::id_hex(sheet.value).view());
    for (const auto& [id, viewport] : viewports) {
      // An identifier too long for its one-byte length is left out.
      if (viewport.sheet_id != sheet || id.size() > 0xFF) continue;
      std::string cells;
      if (wire::encode_viewport_cells(cells, result, sheet_hex, inclusive_rect(viewport), std::nullopt, nullptr)) {
        pairs.emplace_back(id, std::move(cells));
      }
    }
  }
  auto encoded = wire::encode_string_pairs(pairs);
  return encoded ? std::move(*encoded) : std::string(2, '\0');
}

void fill_old_values(domain::RecalcResult& result, FlatMap<cell::CellId, value::CellValue>& old_values) {
  for (domain::ChangedCell& changed : result.changedCells) {
    if (changed.oldValue) continue;
    auto bytes = uuid::parse(changed.cellId);
    if (!bytes) continue;
    const cell::CellId id(uuid::to_u128(*bytes));
    if (auto* old = old_values.find(id)) {
      changed.oldValue = std::move(old->value);
      old_values.erase(id);
    }
  }
}

std::string value_input_text(const value::CellValue& value) {
  if (const double* x = value.as_number()) {
    std::string out;
    if (std::isfinite(*x)) num::append_positional_double(out, *x == 0 ? 0.0 : *x, false);
    return out;
  }
  if (const auto* text = value.as_text()) return **text;
  if (const bool* b = value.as_boolean()) return *b ? "TRUE" : "FALSE";
  return {};
}

}  // namespace zem::core::store
