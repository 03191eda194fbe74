#include "compute/core/src/mirror/src/sheet_load.hpp"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "compute/core/src/mirror/src/sheet_name_key.hpp"

namespace zem::core::mirror {

namespace {

bool is_blank(const domain::CellData& c) { return c.value.is_null() && !c.formula && !c.identityFormula; }

// A loaded cell must lie in the grid: positions beyond it would make dense
// columns of any length the input asks for.
bool in_grid(CellPosition p) { return p.row < parser::sheet_rows && p.col < parser::sheet_cols; }

// Two cell references joined by a colon, corners in order and inside the grid;
// anything else is ignored.
std::optional<ArrayAnchor> read_array_ref(CellId cell, std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
  std::optional<CellPosition> first = a1_cell_to_position(text.substr(0, colon));
  std::optional<CellPosition> last = a1_cell_to_position(text.substr(colon + 1));
  if (!first || !last || !in_grid(*first) || !in_grid(*last)) return std::nullopt;
  if (last->row < first->row || last->col < first->col) return std::nullopt;
  return ArrayAnchor{cell, *first, *last};
}

ComputeError outside_the_grid(const domain::CellData& c) {
  return ComputeError{ComputeError::Kind::InvalidInput,
                      fmt::format("cell at row {}, column {} lies outside the sheet ({} rows, {} columns)", c.row,
                                  c.col, parser::sheet_rows, parser::sheet_cols)};
}

// A dense column as loading fills it, from the last cell of the list to the
// first: the first value stored at a row, the latest in list order, stays.
struct LoadedColumn {
  PagedColumn::Builder pages;

  // Moves the value in, unless a later cell already stored one at the row.
  bool store(std::uint32_t row, CellValue& value) {
    bool fresh = false;
    CellValue& slot = pages.slot(row, fresh);
    if (fresh) slot = std::move(value);
    return fresh;
  }
};

// What one pass over a sheet's cells gathers besides the records it writes.
struct CellScan {
  std::vector<std::pair<std::uint32_t, LoadedColumn>> columns;
  // Position in `columns` by column, as far as the widest column seen.
  std::vector<std::uint32_t> column_index;
  // Values of non-empty cells whose row a later cell filled, kept beside their records.
  std::vector<std::pair<SheetMirror::Slot, CellValue>> displaced;
  std::vector<ArrayAnchor> anchors;
  std::uint32_t all_rows = 0, all_cols = 0, used_rows = 0, used_cols = 0;

  static constexpr std::uint32_t kNoColumn = UINT32_MAX;

  // Pages that columns may take as blocks: about twice the cells' worth, so
  // that memory stays proportional to the cells whatever their rows.
  std::size_t block_budget = 0;

  // The column's loading state; a new one reserves rows up to `row`, which
  // the scan from the last cell usually meets first as the column's lowest.
  LoadedColumn& column(std::uint32_t col, std::uint32_t row) {
    if (col >= column_index.size()) column_index.resize(std::size_t(col) + 1, kNoColumn);
    if (column_index[col] == kNoColumn) {
      column_index[col] = std::uint32_t(columns.size());
      columns.emplace_back(col, LoadedColumn{});
      columns.back().second.pages.reserve(row, block_budget);
    }
    return columns[column_index[col]].second;
  }
};

// Cells are read in pieces that fit in cache, from the last piece to the
// first, and each piece is dropped as soon as it is read, so that the cell
// list (far larger than the records made from it) passes through memory once.
constexpr std::size_t kScanPiece = 1024;

// Writes the records (cell i is slot i) and the values of the cells that fill
// their row last; the error is that of the first cell in list order that fails.
// A list the load owns is taken apart as it is read; a shared one is copied from.
template <class Cells>
std::expected<CellScan, ComputeError> scan_cells(SheetMirror& sheet, Cells& cells, const CellIdReader& cell_id) {
  constexpr bool kTake = !std::is_const_v<std::remove_reference_t<decltype(cells[0])>>;
  auto taken = [](auto& field) {
    if constexpr (kTake) {
      return std::move(field);
    } else {
      return std::remove_cvref_t<decltype(field)>(field);
    }
  };
  std::size_t end = cells.size();
  CellScan scan;
  scan.block_budget = 2 * cells.size() / PagedColumn::kPageRows + 1;
  std::optional<ComputeError> error;
  sheet.open_records(cells.size());
  while (end != 0) {
    const std::size_t begin = end > kScanPiece ? end - kScanPiece : 0;
    for (std::size_t i = end; i-- > begin;) {
      auto& c = cells[i];
      auto id = cell_id(i, c);
      if (!id) {
        error = std::move(id.error());
        continue;
      }
      if (!in_grid({c.row, c.col})) {
        error = outside_the_grid(c);
        continue;
      }
      const SheetMirror::Slot slot = SheetMirror::Slot(i);
      const bool blank = is_blank(c);
      CellValue value = blank ? CellValue() : taken(c.value);
      const bool in_slot = !blank && scan.column(c.col, c.row).store(c.row, value);
      sheet.set_placed_record(slot, *id, c.row, c.col, in_slot);
      scan.all_rows = std::max(scan.all_rows, c.row + 1);
      scan.all_cols = std::max(scan.all_cols, c.col + 1);
      if (c.identityFormula) sheet.set_formula(slot, taken(c.identityFormula));
      if (blank) continue;
      scan.used_rows = std::max(scan.used_rows, c.row + 1);
      scan.used_cols = std::max(scan.used_cols, c.col + 1);
      if (c.arrayRef) {
        if (std::optional<ArrayAnchor> anchor = read_array_ref(*id, *c.arrayRef)) scan.anchors.push_back(*anchor);
      }
      if (!in_slot) scan.displaced.emplace_back(slot, std::move(value));
    }
    if constexpr (kTake) cells.resize(begin);
    end = begin;
  }
  if (error) return std::unexpected(std::move(*error));
  std::reverse(scan.anchors.begin(), scan.anchors.end());
  return scan;
}

}  // namespace

std::optional<CellPosition> a1_cell_to_position(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == '$') ++i;
  const std::size_t letters_at = i;
  while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
  // No letter, or a column count past 32 bits (which would wrap back into the grid), gives nothing.
  const std::optional<std::uint32_t> column = cell::col_letters_to_index(text.substr(letters_at, i - letters_at));
  if (!column) return std::nullopt;
  std::string digits;
  for (; i < text.size(); ++i) {
    if (text[i] != '$') digits.push_back(text[i]);
  }
  std::string_view number = digits;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  if (number.empty()) return std::nullopt;
  std::uint64_t row = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + std::uint64_t(c - '0');
    if (row > UINT32_MAX) return std::nullopt;
  }
  if (row == 0) return std::nullopt;
  return CellPosition{std::uint32_t(row - 1), *column};
}

namespace {

template <class Cells>
std::expected<PreparedSheet, ComputeError> prepare_sheet_from(SheetHeader header, Cells& cells,
                                                              const CellIdReader& cell_id) {
  auto sheet = std::make_unique<SheetMirror>(header.id, std::move(header.name));
  const bool no_cells = cells.empty();
  auto scan = scan_cells(*sheet, cells, cell_id);
  if (!scan) return std::unexpected(std::move(scan.error()));
  sheet->used_rows = scan->used_rows;
  sheet->used_cols = scan->used_cols;
  sheet->row_extent = no_cells ? header.rows : scan->all_rows;
  sheet->col_extent = no_cells ? header.cols : scan->all_cols;
  sheet->reserve_columns(scan->columns.size());
  for (auto& [col, column] : scan->columns) sheet->set_loaded_column(col, std::move(column.pages).finish(scan->used_rows));
  // A record that a later one displaces from its position keeps its value
  // beside it; so do the cells whose row a later cell filled.
  sheet->index_placed_records();
  for (auto& [slot, value] : scan->displaced) sheet->set_record_value(slot, std::move(value));
  return PreparedSheet{std::move(sheet), std::move(scan->anchors)};
}

}  // namespace

std::expected<PreparedSheet, ComputeError> prepare_sheet(SheetHeader header, std::vector<domain::CellData> cells,
                                                         const CellIdReader& cell_id) {
  return prepare_sheet_from(std::move(header), cells, cell_id);
}

std::expected<PreparedSheet, ComputeError> prepare_sheet(SheetHeader header, std::span<const domain::CellData> cells,
                                                         const CellIdReader& cell_id) {
  return prepare_sheet_from(std::move(header), cells, cell_id);
}

std::expected<void, ComputeError> install_prepared_sheet(DocMirror& mirror, PreparedSheet prepared) {
  if (!mirror.has_room_for_sheet(prepared.sheet->id)) {
    return std::unexpected(ComputeError{ComputeError::Kind::InvalidInput, "too many sheets"});
  }
  SheetId id = prepared.sheet->id;
  std::string key = sheet_name_key(prepared.sheet->name);
  mirror.install_sheet(std::move(prepared.sheet));
  for (const ArrayAnchor& a : prepared.anchors) {
    std::uint32_t rows = a.last.row - a.first.row + 1;
    std::uint32_t cols = a.last.col - a.first.col + 1;
    if (rows <= 1 && cols <= 1) {
      mirror.single_cell_array_anchors.insert(a.cell);
    } else {
      mirror.projections.insert_projection(SpillProjection{a.cell, id, a.first.row, a.first.col, rows, cols});
    }
  }
  mirror.sheet_ids_by_key[key] = id;
  return {};
}

std::expected<void, ComputeError> load_sheet(DocMirror& mirror, SheetLoad sheet) {
  std::vector<domain::CellData> cells(sheet.cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CellLoad& from = sheet.cells[i];
    domain::CellData& to = cells[i];
    to.row = from.row;
    to.col = from.col;
    to.value = std::move(from.value);
    if (from.has_formula_text) to.formula.emplace();
    to.identityFormula = std::move(from.identity_formula);
    to.arrayRef = std::move(from.array_ref);
  }
  return load_sheet(mirror, SheetHeader{sheet.id, std::move(sheet.name), sheet.rows, sheet.cols}, std::move(cells),
                    [&](std::size_t i, const domain::CellData&) -> std::expected<CellId, ComputeError> {
                      return sheet.cells[i].id;
                    });
}

std::expected<void, ComputeError> load_sheet(DocMirror& mirror, SheetHeader header,
                                             std::vector<domain::CellData> cells, const CellIdReader& cell_id) {
  auto prepared = prepare_sheet(std::move(header), std::move(cells), cell_id);
  if (!prepared) return std::unexpected(prepared.error());
  return install_prepared_sheet(mirror, std::move(*prepared));
}

}  // namespace zem::core::mirror
