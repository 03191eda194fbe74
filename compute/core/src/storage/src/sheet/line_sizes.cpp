#include "compute/core/src/storage/src/sheet/line_sizes.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"

namespace zem::core::store {
namespace {

struct Axis {
  std::string_view hidden;
  std::string_view sizes;
  double fallback;
};
constexpr Axis rows{"hiddenRows", "rowHeights", default_row_height};
constexpr Axis cols{"hiddenCols", "colWidths", default_col_width};

bool is_hidden(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t index, const Axis& axis) {
  const auto txn = doc.read();
  auto hidden = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), axis.hidden);
  if (!hidden) return false;
  return txn.get(*hidden, fmt::format("{}", index)).boolean() == true;
}

double read_size(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::optional<doc::LineId> line,
                 const Axis& axis) {
  if (!line) return axis.fallback;
  const auto txn = doc.read();
  auto sizes = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), axis.sizes);
  if (!sizes) return axis.fallback;
  return txn.get(*sizes, doc::id_hex(*line)).number().value_or(axis.fallback);
}

}  // namespace

bool is_row_hidden_in_doc(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row) {
  return is_hidden(doc, sheets, sheet, row, rows);
}

bool is_col_hidden_in_doc(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t col) {
  return is_hidden(doc, sheets, sheet, col, cols);
}

double read_row_height(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row,
                       const doc::GridIndex* grid) {
  if (is_row_hidden_in_doc(doc, sheets, sheet, row)) return 0;
  return read_size(doc, sheets, sheet, grid ? grid->row_id_at(row) : std::nullopt, rows);
}

double read_col_width(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t col,
                      const doc::GridIndex* grid) {
  if (is_col_hidden_in_doc(doc, sheets, sheet, col)) return 0;
  return read_size(doc, sheets, sheet, grid ? grid->col_id_at(col) : std::nullopt, cols);
}

std::optional<std::uint32_t> index_of_id_hex(const GridIndexes& grids, cell::SheetId sheet, std::string_view id_hex,
                                             bool is_row) {
  auto id = doc::parse_id_hex(id_hex);
  if (!id) return std::nullopt;
  auto grid = grids.find(sheet);
  if (grid == grids.end()) return std::nullopt;
  return is_row ? grid->second.row_position(*id) : grid->second.col_position(*id);
}

}  // namespace zem::core::store
