#pragma once

// Cell and range addresses as users type them (B7, $C$3, Sheet2!A1:D10,
// 'Q1 Plan'!B2), and formula texts turned into identity form.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "domain-types/src/cell_requests.hpp"

namespace zem::core::store {

// No bound at the sheet's size; none for anything malformed.
std::optional<domain::A1CellRef> parse_a1_cell(std::string_view text);
// A cell or a two-cell range with an optional sheet prefix; start and end
// stay as written. Whole rows and columns are not ranges here.
std::optional<domain::A1RangeRef> parse_sheet_range(std::string_view text);

// The identity form of a formula text relative to `sheet`; a parse error as its display text.
std::expected<parser::IdentityFormula, std::string> normalize_formula_text(const parser::IdentityLookup& lookup,
                                                                           cell::SheetId sheet,
                                                                           std::string_view formula);

}  // namespace zem::core::store
