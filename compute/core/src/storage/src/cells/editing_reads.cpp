#include "compute/core/src/storage/src/cells/editing_reads.hpp"

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"

namespace zem::core::store {
namespace {

// "row:col"; none for a text that no identity is written as.
std::optional<std::string> grid_key(std::string_view row_hex, std::string_view col_hex) {
  if (row_hex.size() > doc::id_hex_length || col_hex.size() > doc::id_hex_length) return std::nullopt;
  std::string key;
  key.reserve(row_hex.size() + 1 + col_hex.size());
  key.append(row_hex).append(1, ':').append(col_hex);
  return key;
}

std::optional<cell::CellId> bound_cell(const ydoc::Txn& txn, ydoc::MapRef cell_grid, std::string_view key) {
  auto text = read_map_string(txn, cell_grid, key);
  if (!text) return std::nullopt;
  auto id = doc::parse_id_hex(*text);
  if (!id) return std::nullopt;
  return cell::CellId(*id);
}

ydoc::MapRef child_map(ydoc::WriteTxn& txn, ydoc::MapRef sheet, std::string_view key) {
  if (auto map = txn.get(sheet, key).map()) return *map;
  return txn.insert_map(sheet, key);
}

std::optional<std::string> line_at(const ydoc::Txn& txn, std::optional<ydoc::ArrayRef> order, std::uint32_t index) {
  if (!order) return std::nullopt;
  std::vector<std::string> lines = doc::read_string_array(txn, *order);
  if (index >= lines.size()) return std::nullopt;
  return std::move(lines[index]);
}

}  // namespace

std::optional<cell::CellId> cell_id_in_grid(const ydoc::Txn& txn, ydoc::MapRef cell_grid, std::string_view row_hex,
                                            std::string_view col_hex) {
  auto key = grid_key(row_hex, col_hex);
  if (!key) return std::nullopt;
  return bound_cell(txn, cell_grid, *key);
}

std::optional<cell::CellId> get_or_create_cell_id_txn(ydoc::WriteTxn& txn, ydoc::MapRef sheet,
                                                      std::string_view row_hex, std::string_view col_hex,
                                                      doc::IdentityGenerator& generator) {
  const ydoc::MapRef cell_grid = child_map(txn, sheet, doc::key::cell_grid);
  const ydoc::MapRef cell_pos = child_map(txn, sheet, doc::key::cell_pos);
  auto key = grid_key(row_hex, col_hex);
  if (!key) return std::nullopt;
  if (auto bound = bound_cell(txn, cell_grid, *key)) return bound;
  const cell::CellId id(generator.draw());
  const doc::IdHex id_text = doc::id_hex(id.value);
  txn.set(cell_grid, *key, std::string(id_text.view()));
  txn.set(cell_pos, id_text.view(), *key);
  return id;
}

std::string mirror_value_text(const mirror::DocMirror& mirror, cell::SheetId sheet, std::uint32_t row,
                              std::uint32_t col) {
  std::string text;
  if (const value::CellValue* value = mirror::cell_value_at(mirror, sheet, row, col))
    value::write_cell_literal(*value, text);
  return text;
}

std::string value_for_editing(const mirror::DocMirror& mirror, const ydoc::Doc& doc, ydoc::MapRef sheets,
                              cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const auto txn = doc.read();
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  auto sheet_map = doc::sheet_map(txn, sheets, sheet_hex);
  if (!sheet_map) return {};
  auto row_hex = line_at(txn, doc::row_order_array(txn, *sheet_map), row);
  auto col_hex = line_at(txn, doc::col_order_array(txn, *sheet_map), col);
  auto cell_grid = txn.get(*sheet_map, doc::key::cell_grid).map();
  if (!row_hex || !col_hex || !cell_grid) return mirror_value_text(mirror, sheet, row, col);
  auto id = cell_id_in_grid(txn, *cell_grid, *row_hex, *col_hex);
  if (!id) return {};
  auto cells = txn.get(*sheet_map, doc::key::cells).map();
  if (!cells) return {};
  auto cell_map = txn.get(*cells, doc::id_hex(id->value)).map();
  if (!cell_map) return {};
  if (auto formula = read_map_string(txn, *cell_map, "f")) return formula->starts_with('=') ? *formula : "=" + *formula;
  std::string text;
  value::write_cell_literal(doc::read_cell_value(txn, *cell_map), text);
  return text;
}

std::optional<std::string> read_cell_hyperlink(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                               std::uint32_t row, std::uint32_t col) {
  const auto txn = doc.read();
  auto sheet_map = doc::sheet_map(txn, sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return std::nullopt;
  auto cell_grid = txn.get(*sheet_map, doc::key::cell_grid).map();
  auto row_hex = line_at(txn, doc::row_order_array(txn, *sheet_map), row);
  auto col_hex = line_at(txn, doc::col_order_array(txn, *sheet_map), col);
  if (!cell_grid || !row_hex || !col_hex) return std::nullopt;
  auto key = grid_key(*row_hex, *col_hex);
  if (!key) return std::nullopt;
  auto cell_id = read_map_string(txn, *cell_grid, *key);
  auto cells = txn.get(*sheet_map, doc::key::cells).map();
  if (!cell_id || !cells) return std::nullopt;
  auto cell_map = txn.get(*cells, *cell_id).map();
  if (!cell_map) return std::nullopt;
  return read_map_string(txn, *cell_map, "h");
}

}  // namespace zem::core::store
