#pragma once

// A cell's map in its sheet's "cells" map: the value under "v", the A1
// formula under "f", and the identity formula under "ft", "fr", "fda", "fv".

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

namespace cell_key {
inline constexpr std::string_view formula = "f";
inline constexpr std::string_view identity_template = "ft";
inline constexpr std::string_view identity_refs = "fr";
inline constexpr std::string_view dynamic_array = "fda";
inline constexpr std::string_view volatile_flag = "fv";
}  // namespace cell_key

// The entries of a map about to be inserted.
using DocEntries = std::vector<std::pair<std::string, ydoc::Any>>;

// A new cell map: "v" and, when given, "f" exactly as given.
DocEntries write_cell_entry(const value::CellValue& value, std::optional<std::string_view> formula);

// Adds "ft", "fr" and the flags that are set; fails when the references
// cannot be written, with "IdentityFormulaRef serialization failed: {}".
std::expected<void, std::string> add_identity_formula_entries(DocEntries& entries,
                                                              const parser::IdentityFormula& formula);

struct CellEntry {
  std::optional<std::string> formula;  // with its leading "="
  value::CellValue value;
  std::optional<parser::IdentityFormula> identity_formula;
  friend bool operator==(const CellEntry&, const CellEntry&) = default;
};

// A cell map's content, inside the caller's transaction.
CellEntry read_cell_map(const ydoc::Txn& txn, ydoc::MapRef cell);

// A cell's content by identity, in a read transaction of its own; none when
// the sheet, its "cells" map or the cell map is missing.
std::optional<CellEntry> read_cell_entry(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                         cell::CellId cell);

}  // namespace zem::core::store
