#pragma once

// What formula evaluation, registration and precedent collection read of the
// mirror: values by position and identity with their fallbacks between cell
// records and dense columns, positions, sheets by name, and the read
// interface handed to code that must not see the mirror itself. Reads only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// The value at a position: the cell record's value when it holds one (an
// array as its top-left element, none for an array without a full row, an
// empty formula cell as empty), else the dense column's non-empty slot, else
// the record's empty value; none when there is nothing at all.
const CellValue* cell_value_at(const DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col);
// The same by identity; no fallback by position for an unknown identity.
const CellValue* cell_value_by_id(const DocMirror& mirror, CellId cell);

std::optional<CellPosition> cell_position(const DocMirror& mirror, CellId cell);
bool is_formula_cell(const DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col);
bool row_is_hidden(const DocMirror& mirror, SheetId sheet, std::uint32_t row);
std::optional<std::string_view> sheet_name(const DocMirror& mirror, SheetId sheet);
// The first pivot output area holding the position, borders included.
const domain::PivotTableDef* pivot_area_at(const DocMirror& mirror, SheetId sheet, std::uint32_t row,
                                           std::uint32_t col);

// The read interface of the mirror for formula registration, batch edits,
// the range store and precedent collection.
class GridLookup {
 public:
  virtual ~GridLookup() = default;
  virtual std::uint64_t column_version(SheetId sheet, std::uint32_t col) const = 0;
  virtual std::optional<std::uint32_t> row_count(SheetId sheet) const = 0;
  virtual std::optional<std::uint32_t> column_count(SheetId sheet) const = 0;
  virtual bool has_no_dense_columns(SheetId sheet) const = 0;
  // Null when the sheet or the column has none.
  virtual const PagedColumn* column_values(SheetId sheet, std::uint32_t col) const = 0;
  virtual std::optional<CellId> cell_id_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const = 0;
  virtual std::optional<SheetId> sheet_of_cell(CellId cell) const = 0;
  virtual std::optional<SheetId> sheet_id_by_name(std::string_view name) const = 0;
  virtual const CellValue* cell_value_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const = 0;
  virtual std::optional<CellPosition> cell_position_in_sheet(SheetId sheet, CellId cell) const = 0;
};

class MirrorGridLookup final : public GridLookup {
 public:
  explicit MirrorGridLookup(const DocMirror& mirror) : mirror_(mirror) {}
  std::uint64_t column_version(SheetId sheet, std::uint32_t col) const override;
  std::optional<std::uint32_t> row_count(SheetId sheet) const override;
  std::optional<std::uint32_t> column_count(SheetId sheet) const override;
  bool has_no_dense_columns(SheetId sheet) const override;
  const PagedColumn* column_values(SheetId sheet, std::uint32_t col) const override;
  std::optional<CellId> cell_id_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const override;
  std::optional<SheetId> sheet_of_cell(CellId cell) const override;
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override;
  const CellValue* cell_value_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const override;
  std::optional<CellPosition> cell_position_in_sheet(SheetId sheet, CellId cell) const override;

 private:
  const DocMirror& mirror_;
};

// Printing an identity formula in A1 form: cells placed through the mirror;
// row and column identities are not placed here.
class MirrorPositionLookup final : public parser::PositionLookup {
 public:
  MirrorPositionLookup(const DocMirror& mirror, SheetId sheet) : mirror_(mirror), sheet_(sheet) {}
  std::optional<parser::CellAddress> cell_address(CellId cell) const override;
  std::optional<std::uint32_t> row_index(parser::LineId) const override { return std::nullopt; }
  std::optional<std::uint32_t> column_index(parser::LineId) const override { return std::nullopt; }
  std::optional<std::string> sheet_name(SheetId sheet) const override;
  SheetId current_sheet() const override { return sheet_; }

 private:
  const DocMirror& mirror_;
  SheetId sheet_;
};

// Parsing for registration: a position names the cell there when the mirror
// has one, else stays a position.
class MirrorSheetResolver final : public parser::SheetResolver {
 public:
  MirrorSheetResolver(const DocMirror& mirror, SheetId sheet) : mirror_(mirror), sheet_(sheet) {}
  parser::RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override;
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return mirror_.sheet_id_by_name(name); }
  SheetId current_sheet() const override { return sheet_; }

 private:
  const DocMirror& mirror_;
  SheetId sheet_;
};

}  // namespace zem::core::mirror
