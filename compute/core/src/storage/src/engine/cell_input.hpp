#pragma once

// What a user typed into one cell: read as a formula or a value, written to
// the document, the mirror and the grid index, and recalculated.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/engine/write_path.hpp"
#include "domain-types/src/mutation_result.hpp"

namespace zem::core::store {

struct ClassifiedInput {
  value::CellValue value;
  std::optional<std::string> formula;  // without its "="
};

// A first character U+0000 is an empty text; blank is empty; "=" starts a
// formula; anything else is a value read from the trimmed text.
ClassifiedInput classify_typed_input(std::string_view input);
// The value of a text that is no formula.
value::CellValue classify_cell_input(std::string_view text);
// The input the registrations receive, so that they hold what the document holds.
std::string registration_input(const ClassifiedInput& input, std::string_view typed);

// Binds the cell in its sheet's grid index and writes it into the document;
// nothing when the sheet has no grid index.
void write_cell_to_document(doc::DocHandles& document, GridIndexes& grids, cell::SheetId sheet,
                            cell::CellId cell, std::uint32_t row, std::uint32_t col, const value::CellValue& value,
                            std::optional<std::string_view> formula);

// The patch for the registered viewports and the result of the recalculation.
std::expected<std::pair<std::string, domain::MutationResult>, ComputeError> apply_cell_input(
    EngineState& state, cell::SheetId sheet, cell::CellId cell, std::uint32_t row, std::uint32_t col,
    std::string_view input);

}  // namespace zem::core::store
