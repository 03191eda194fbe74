#pragma once

// The sign check: numbers of a rectangle whose sign disagrees with most of
// their nearest numbers along the column, the row or both.

#include <cstdint>
#include <expected>
#include <span>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/sign_check.hpp"

namespace zem::core::store {

// A merged rectangle, both ends included, in the order the sheet's merges
// are read: where two overlap, the later one decides a position's content.
struct MergedArea {
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
};

// The most positions that merged ranges with a number in their top-left cell
// may add to one check, and the most neighbours one report may list.
inline constexpr std::uint64_t sign_check_merged_cell_limit = 4'000'000;
inline constexpr std::uint64_t sign_check_neighbor_limit = 4'000'000;

// Checks rows start_row..end_row and columns start_col..end_col (inclusive;
// a start past its end selects nothing) of the sheet, whose merged ranges
// the caller passes. Work follows the cells that exist, not the area. An
// unknown sheet gives the empty report; only the two limits above fail.
std::expected<domain::SignCheckReport, ComputeError> sign_check(const EngineState& state, cell::SheetId sheet,
                                                                std::uint32_t start_row, std::uint32_t start_col,
                                                                std::uint32_t end_row, std::uint32_t end_col,
                                                                const domain::SignCheckOptions& options,
                                                                std::span<const MergedArea> merges);

}  // namespace zem::core::store
