#pragma once

// Building a new engine from a workbook snapshot, step by step.

#include <expected>
#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/snapshot_identities.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/workbook_snapshot.hpp"

namespace zem::core::store {

struct BuiltEngine {
  EngineState state;
  // The first recalculation, handed to the host once.
  domain::RecalcResult first_recalc;
};

// The whole construction: the snapshot written into a new document, the
// grid indexes over that document, the mirror and the first recalculation.
std::expected<BuiltEngine, ComputeError> build_engine_from_snapshot(domain::WorkbookSnapshot snapshot);

// The engine of an encoded document state (an update from the empty
// document): the document as it is, the workbook read back from it.
std::expected<BuiltEngine, ComputeError> build_engine_from_doc_state(std::span<const std::uint8_t> state);

// Each sheet's cells bound to their positions apart from any grid index,
// sheets side by side.
std::vector<doc::GridCells> bind_sheet_cells(const mirror::SnapshotIdentities& identities);

// Fails on what would stop a cell's binding, in list order: an identity
// that does not read, or a cell beyond the largest sheet.
std::expected<void, ComputeError> check_grid_bindings(std::span<const domain::SheetSnapshot> sheets,
                                                      const mirror::SnapshotIdentities& identities);

// One grid index per sheet over the row and column identities written into
// the document for it, with the cells that bind_sheet_cells bound for it,
// once check_grid_bindings passed; a later sheet with the same identity
// replaces an earlier one.
GridIndexes build_grid_indexes(std::span<const SheetLines> lines,
                               const mirror::SnapshotIdentities& identities, std::vector<doc::GridCells> bound,
                               const doc::SharedIdentityGenerator& grid_identities);

// Builds the mirror from the sheets, which others may read meanwhile, and
// the workbook parts of `parts`; registers every cell formula and defined
// name with `recalc`, a fresh state, and runs the first recalculation.
std::expected<domain::RecalcResult, ComputeError> load_formulas_and_recalc(
    scheduler::RecalcState& recalc, mirror::DocMirror& mirror, std::span<const domain::SheetSnapshot> sheets,
    domain::WorkbookSnapshot parts, const mirror::SnapshotIdentities& identities);

// One grid index per sheet over the row and column identities its document
// map holds, or fresh ones for its row and column counts when it holds none,
// with the sheet's cells bound.
GridIndexes grid_indexes_from_doc(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                  std::span<const domain::SheetSnapshot> sheets,
                                  const mirror::SnapshotIdentities& identities,
                                  const doc::SharedIdentityGenerator& grid_identities);

// The counter of identities made under the document's own client: the
// client identifier as high word, counting from 1.
doc::SharedIdentityGenerator document_identity_generator(const ydoc::Doc& document);

}  // namespace zem::core::store
