#include "compute/core/src/storage/src/sheet/line_sizes.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "platform/base/src/number_parse.hpp"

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

std::vector<std::uint32_t> hidden_list(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                       const Axis& axis) {
  std::vector<std::uint32_t> out;
  const auto txn = doc.read();
  auto hidden = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), axis.hidden);
  if (!hidden) return out;
  for (const auto& [key, value] : txn.entries(*hidden)) {
    if (value.boolean() != true) continue;
    if (auto index = num::parse_unsigned<std::uint32_t>(key, num::PlusSign::allowed)) out.push_back(*index);
  }
  std::sort(out.begin(), out.end());
  return out;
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

std::vector<std::uint32_t> read_hidden_rows(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  return hidden_list(doc, sheets, sheet, rows);
}

std::vector<std::uint32_t> read_hidden_cols(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  return hidden_list(doc, sheets, sheet, cols);
}

void unhide_rows_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::span<const std::uint32_t> row_indexes) {
  if (row_indexes.empty()) return;
  auto txn = doc.write("user");
  auto hidden = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), rows.hidden);
  if (!hidden) return;
  for (std::uint32_t row : row_indexes) txn.remove(*hidden, fmt::format("{}", row));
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
