#include "compute/core/src/storage/src/structure/apply_structural_change.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/structure/feature_shift.hpp"
#include "compute/core/src/storage/src/structure/merge_corners.hpp"
#include "compute/core/src/storage/src/structure/reregistration.hpp"
#include "compute/core/src/storage/src/structure/structural_change.hpp"

namespace zem::core::store {

namespace {

std::string hex_text(cell::u128 id) { return std::string(doc::id_hex(id).view()); }

bool holds_floating_objects(const EngineState& state, const std::string& sheet_hex) {
  const auto txn = state.document.doc->read();
  auto objects = doc::sheet_sub_map(txn, state.document.roots.sheets, sheet_hex, "floatingObjects");
  return objects && !txn.entries(*objects).empty();
}

std::optional<domain::StructureChangeEntry> structure_entry(const std::string& sheet_hex,
                                                            const domain::StructureChange& change) {
  const std::optional<Band> band = band_of(change);
  if (!band) return std::nullopt;
  using Type = domain::StructureChangeType;
  const Type type = band->rows ? (band->insert ? Type::insertRows : Type::deleteRows)
                               : (band->insert ? Type::insertCols : Type::deleteCols);
  return domain::StructureChangeEntry{sheet_hex, type, band->at, band->count};
}

}  // namespace

std::expected<domain::MutationResult, ComputeError> apply_structural_change(
    EngineState& state, MergeCache& merges, std::span<const ViewportRegistration> viewports, cell::SheetId sheet,
    const domain::StructureChange& change) {
  const std::string sheet_hex = hex_text(sheet.value);
  if (state.grid_indexes.contains(sheet) && holds_floating_objects(state, sheet_hex)) {
    return std::unexpected(ComputeError{
        ComputeError::Kind::Eval,
        fmt::format("Rows and columns of sheet {} cannot change yet: its floating objects cannot be read back",
                    sheet_hex)});
  }
  pin_line_ranges_before(state, change);
  const std::vector<CutMerge> cut = merges_cut_by(state, sheet, change);
  // Runs once the change stands, after the merge cache was read again.
  auto reregister = [&] {
    mend_cut_merges(state, merges, sheet, cut);
    return reregister_all_formulas(state, sheet, change);
  };
  std::expected<domain::RecalcResult, ComputeError> recalc =
      insert_delete_rows_cols(state, merges, sheet, change, reregister);
  if (!recalc) return std::unexpected(std::move(recalc.error()));

  merge_changed_cells(recalc->changedCells, viewport_cell_records(state.mirror, viewports, sheet));
  domain::MutationResult result = mutation_result_from_recalc(std::move(*recalc));
  if (auto entry = structure_entry(sheet_hex, change)) result.structureChanges.push_back(std::move(*entry));
  return result;
}

}  // namespace zem::core::store
