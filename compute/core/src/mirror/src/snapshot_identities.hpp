#pragma once

// The sheet and cell identities of a workbook snapshot, each text read once
// where the snapshot enters the engine; the document writer, the identity
// counter, the grid indexes and the mirror all take them from here. A text
// that is no UUID is kept as its error, for the step that would have read it
// to report in its turn.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <vector>

#include "compute/core/crates/compute-document/src/grid_cells.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "domain-types/src/sheet_snapshot.hpp"

namespace zem::core::mirror {

struct UnreadableCell {
  std::size_t index = 0;
  ComputeError error;
};

struct SheetIdentities {
  std::expected<cell::SheetId, ComputeError> id;
  // Cell i's identity and position, for each cell of the list; an entry
  // whose identity does not read holds identity 0.
  std::vector<doc::PlacedCell> cells;
  // The first cell in list order whose identity does not read.
  std::optional<UnreadableCell> unreadable;

  // The error of the cell at `index`, if its identity does not read.
  const ComputeError* error_at(std::size_t index) const {
    return unreadable && unreadable->index == index ? &unreadable->error : nullptr;
  }
};

struct SnapshotIdentities {
  std::vector<SheetIdentities> sheets;
  // The largest sheet or cell identity that reads.
  std::optional<cell::u128> largest;
};

// Reads every identity, the cells of large sheets in pieces side by side.
SnapshotIdentities read_snapshot_identities(std::span<const domain::SheetSnapshot> sheets);

}  // namespace zem::core::mirror
