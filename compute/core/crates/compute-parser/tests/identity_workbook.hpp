#pragma once

// A small workbook for stored formulas: cells get identities on demand; rows
// and columns are numbered by position plus an offset; rows can be inserted
// on the home sheet and sheets removed.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::parser::sample {

const SheetId home(1);
const SheetId sheet2(2);

class Workbook : public IdentityLookup, public PositionLookup {
 public:
  std::map<SheetId, std::string> names{{home, "S"}, {sheet2, "Sheet2"}, {SheetId(3), "It's"}};
  std::map<CellId, CellAddress> cells;
  std::uint32_t inserted_rows = 0;
  std::uint32_t column_limit = 16384;

  CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    for (const auto& [id, at] : cells) {
      if (at.sheet == sheet && at.row == row && at.col == col) return id;
    }
    const CellId id(cells.size() + 100);
    cells_mutable()[id] = CellAddress{sheet, row, col};
    return id;
  }
  std::optional<LineId> row_identity(SheetId, std::uint32_t row) const override { return LineId(row) + 1000; }
  std::optional<LineId> column_identity(SheetId, std::uint32_t col) const override {
    if (col >= column_limit) return std::nullopt;
    return LineId(col) + 5000;
  }
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override {
    for (const auto& [id, n] : names) {
      if (text::equals_ignoring_ascii_case(n, name)) return id;
    }
    return std::nullopt;
  }

  std::optional<CellAddress> cell_address(CellId cell) const override {
    const auto it = cells.find(cell);
    if (it == cells.end()) return std::nullopt;
    CellAddress at = it->second;
    if (at.sheet == home) at.row += inserted_rows;
    return at;
  }
  std::optional<std::uint32_t> row_index(LineId row) const override {
    if (row < 1000 || row >= 5000) return std::nullopt;
    return std::uint32_t(row - 1000);
  }
  std::optional<std::uint32_t> column_index(LineId col) const override {
    if (col < 5000) return std::nullopt;
    return std::uint32_t(col - 5000);
  }
  std::optional<std::string> sheet_name(SheetId sheet) const override {
    const auto it = names.find(sheet);
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
  SheetId current_sheet() const override { return home; }

 private:
  std::map<CellId, CellAddress>& cells_mutable() const { return const_cast<Workbook*>(this)->cells; }
};

}  // namespace zem::parser::sample
