#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"

// Stored formulas: the text with each reference replaced by "{N}" and the
// references kept as cell, row and column identities, so that a formula keeps
// pointing at the same cells when rows and columns move. Text of the formula
// itself that reads like a placeholder is stored with its "{" doubled ("{{N}").
namespace zem::parser {

// The identity of a row or column of a sheet; never looked inside here.
using LineId = cell::u128;

namespace identity_ref {
struct Cell {
  CellId id;
  bool row_absolute = false;
  bool col_absolute = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};
struct Range {
  CellId start_id;
  CellId end_id;
  bool start_row_absolute = false;
  bool start_col_absolute = false;
  bool end_row_absolute = false;
  bool end_col_absolute = false;
  friend bool operator==(const Range&, const Range&) = default;
};
// Whole rows and columns name their sheet only when it is not the formula's
// own (a cell's identity carries its sheet; a line's is not asked for it).
struct FullRow {
  LineId row_id = 0;
  bool absolute = false;
  std::optional<SheetId> sheet_id;
  friend bool operator==(const FullRow&, const FullRow&) = default;
};
struct RowRange {
  LineId start_row_id = 0;
  LineId end_row_id = 0;
  bool start_absolute = false;
  bool end_absolute = false;
  std::optional<SheetId> sheet_id;
  friend bool operator==(const RowRange&, const RowRange&) = default;
};
struct FullCol {
  LineId col_id = 0;
  bool absolute = false;
  std::optional<SheetId> sheet_id;
  friend bool operator==(const FullCol&, const FullCol&) = default;
};
struct ColRange {
  LineId start_col_id = 0;
  LineId end_col_id = 0;
  bool start_absolute = false;
  bool end_absolute = false;
  std::optional<SheetId> sheet_id;
  friend bool operator==(const ColRange&, const ColRange&) = default;
};
}  // namespace identity_ref

using IdentityFormulaRef = std::variant<identity_ref::Cell, identity_ref::Range, identity_ref::FullRow,
                                        identity_ref::RowRange, identity_ref::FullCol, identity_ref::ColRange>;

struct IdentityFormula {
  std::string template_text;  // "template" in stored records
  std::vector<IdentityFormulaRef> refs;
  bool is_dynamic_array = false;
  bool is_volatile = false;
  friend bool operator==(const IdentityFormula&, const IdentityFormula&) = default;
};

// Where identities come from when a template is written.
class IdentityLookup {
 public:
  virtual ~IdentityLookup() = default;
  // The caller gives the cell an identity if it has none.
  virtual CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const = 0;
  virtual std::optional<LineId> row_identity(SheetId sheet, std::uint32_t row) const = 0;
  virtual std::optional<LineId> column_identity(SheetId sheet, std::uint32_t col) const = 0;
  virtual std::optional<SheetId> sheet_id_by_name(std::string_view name) const = 0;
  // The name a sheet-level defined name is written with; none for a sheet that is gone.
  virtual std::optional<std::string> sheet_name(SheetId sheet) const = 0;
};

struct CellAddress {
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

// Where identities are now when a template is rendered.
class PositionLookup {
 public:
  virtual ~PositionLookup() = default;
  virtual std::optional<CellAddress> cell_address(CellId cell) const = 0;
  virtual std::optional<std::uint32_t> row_index(LineId row) const = 0;
  virtual std::optional<std::uint32_t> column_index(LineId col) const = 0;
  virtual std::optional<std::string> sheet_name(SheetId sheet) const = 0;
  virtual SheetId current_sheet() const = 0;
};

// Appends the template and its references; an unknown sheet name becomes "#REF!".
// A sheet-level defined name keeps its sheet as text, like other names.
// Fails with InvalidReference, ColumnOutOfRange or RowOutOfRange, span (0, 0).
std::expected<void, FormulaParseFailure> write_identity_template(const ASTNode& tree, const IdentityLookup& lookup,
                                                                 SheetId sheet, std::string& template_text,
                                                                 std::vector<IdentityFormulaRef>& refs);

struct FormulaFlags {
  bool is_dynamic_array = false;
  bool is_volatile = false;
};
FormulaFlags scan_formula_flags(const ASTNode& tree);

// "=" and the A1 text of a stored formula; references that cannot be placed
// become "#REF!". With always_prefix every reference that has a sheet names it.
std::string format_ref_a1(const IdentityFormula& formula, const PositionLookup& lookup, bool always_prefix);
// The sheet's prefix ("Data!", "'My Sheet'!"), or nothing when it has no name.
void write_sheet_prefix(std::string& out, const PositionLookup& lookup, SheetId sheet);

// The identity form of a formula text: parsed without a resolver, written as a
// template through the caller's lookup, flags scanned.
std::expected<IdentityFormula, FormulaParseFailure> parse_formula_normalized(std::string_view text,
                                                                            const IdentityLookup& lookup,
                                                                            SheetId sheet);

}  // namespace zem::parser
