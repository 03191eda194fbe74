#pragma once

// Batches of cell inputs and clears: the document, the grid index and the
// mirror written for the whole batch, then one recalculation over it. Each
// returns what the recalculation reported, old values filled in.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/engine/write_path.hpp"
#include "domain-types/src/mutation_result.hpp"

namespace zem::core::store {

struct PositionEdit {
  cell::SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::string input;
};

// Inputs for cells whose identities the caller knows.
std::expected<domain::RecalcResult, ComputeError> write_cells_by_id(EngineState& state,
                                                                    std::span<const CellWrite> edits,
                                                                    bool skip_cycle_check);
// Inputs by position: blank input clears an existing cell and is dropped
// where there is none; other input writes the cell there, made when missing.
std::expected<domain::RecalcResult, ComputeError> apply_replace_all(EngineState& state,
                                                                    std::span<const PositionEdit> edits,
                                                                    bool skip_cycle_check);
// Removes the cells' contents; their positions stay bound in the document.
std::expected<domain::RecalcResult, ComputeError> clear_cells_by_id(EngineState& state,
                                                                    std::span<const cell::CellId> ids);
// Drops spilled arrays, values and formulas of the cells, then recalculates
// what depended on them.
std::expected<domain::RecalcResult, ComputeError> forget_removed_cells(EngineState& state,
                                                                       std::span<const cell::CellId> ids);

// The cell at a position for a write: the grid index, the document, then the
// mirror, which knows the empty cells formulas refer to.
std::optional<cell::CellId> existing_cell_at(const EngineState& state, const ydoc::Txn& txn, cell::SheetId sheet,
                                             std::uint32_t row, std::uint32_t col);

// Sets the texts as the result's data, a JSON array of strings.
domain::MutationResult with_id_list_data(domain::MutationResult result, std::span<const std::string> texts);

}  // namespace zem::core::store
