#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"

#include <cmath>
#include <unordered_map>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::store {

namespace {

std::unordered_map<std::string, std::uint32_t> positions_by_text(const std::vector<std::string>& texts) {
  std::unordered_map<std::string, std::uint32_t> positions;
  positions.reserve(texts.size());
  for (std::uint32_t i = 0; i < texts.size(); ++i) positions.insert_or_assign(texts[i], i);
  return positions;
}

std::optional<std::string> sheet_name_text(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet) {
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return std::nullopt;
  const ydoc::Value name_entry = txn.get(*meta, doc::key::name);
  const std::string* name = name_entry.text();
  return name ? std::optional<std::string>(*name) : std::nullopt;
}

// The line identity at a position: the cache's when it holds the position, else the order array's.
std::optional<std::string> line_hex_at(const ydoc::Txn& txn, std::optional<ydoc::ArrayRef> order,
                                       std::optional<doc::LineId> cached, std::uint32_t at) {
  if (cached) return std::string(doc::id_hex(*cached).view());
  if (!order || at >= txn.length(*order)) return std::nullopt;
  const ydoc::Value text_entry = txn.get(*order, at);
  const std::string* text = text_entry.text();
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

const doc::GridIndex* grid_of(const GridIndexes& grids, cell::SheetId sheet) {
  auto grid = grids.find(sheet);
  return grid != grids.end() ? &grid->second : nullptr;
}

std::optional<domain::SheetSnapshot> load_sheet_cells(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                      cell::SheetId sheet) {
  return load_sheet_cells(doc.read(), roots, sheet);
}

std::optional<domain::SheetSnapshot> load_sheet_cells(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                                      cell::SheetId sheet) {
  std::optional<std::string> name = sheet_name_text(txn, roots.sheets, sheet);
  if (!name) return std::nullopt;
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  auto sheet_map = doc::sheet_map(txn, roots.sheets, sheet_hex);
  if (!sheet_map) return std::nullopt;
  auto row_order = doc::row_order_array(txn, *sheet_map);
  auto col_order = doc::col_order_array(txn, *sheet_map);
  domain::SheetSnapshot snapshot;
  snapshot.id = std::string(sheet_hex.view());
  snapshot.name = std::move(*name);
  snapshot.rows = row_order ? txn.length(*row_order) : new_sheet_rows;
  snapshot.cols = col_order ? txn.length(*col_order) : new_sheet_cols;

  auto cell_pos = txn.get(*sheet_map, doc::key::cell_pos).map();
  auto cells = txn.get(*sheet_map, doc::key::cells).map();
  if (!cell_pos || !cells || !row_order || !col_order) return snapshot;
  const auto rows = positions_by_text(doc::read_string_array(txn, *row_order));
  const auto cols = positions_by_text(doc::read_string_array(txn, *col_order));
  for (const auto& [key, value] : txn.entries(*cell_pos)) {
    const std::string* position = value.text();
    if (!position) continue;
    auto parts = split_cell_key(*position);
    if (!parts || parts->first.empty() || parts->second.empty()) continue;
    auto row = rows.find(std::string(parts->first));
    auto col = cols.find(std::string(parts->second));
    if (row == rows.end() || col == cols.end()) continue;
    std::optional<doc::u128> id = doc::parse_id_hex(key);
    if (!id) continue;
    const doc::IdHex cell_hex = doc::id_hex(*id);
    domain::CellData data;
    data.cellId = std::string(cell_hex.view());
    data.row = row->second;
    data.col = col->second;
    if (auto cell_map = txn.get(*cells, cell_hex).map()) {
      CellEntry entry = read_cell_map(txn, *cell_map);
      data.value = std::move(entry.value);
      data.formula = std::move(entry.formula);
      data.identityFormula = std::move(entry.identity_formula);
    }
    snapshot.cells.push_back(std::move(data));
  }
  return snapshot;
}

double column_width_px(double width_chars) { return std::isnan(width_chars) ? 0 : col_width_chars_to_px(width_chars); }

layout::SheetLayout build_sheet_layout(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                       std::uint32_t rows, std::uint32_t cols) {
  double row_px = 20;
  double col_chars = default_col_width;
  if (std::optional<domain::SheetMeta> meta = read_sheet_meta(doc, roots.sheets, sheet)) {
    row_px = row_height_pt_to_px(meta->defaultRowHeight);
    col_chars = meta->defaultColWidth;
  }
  layout::SheetLayout sizes{layout::LayoutIndex(rows, row_px), layout::LayoutIndex(cols, column_width_px(col_chars))};
  for (std::uint32_t row : read_hidden_rows(doc, roots.sheets, sheet)) sizes.rows.hide_index(row);
  for (std::uint32_t col : read_hidden_cols(doc, roots.sheets, sheet)) sizes.cols.hide_index(col);
  return sizes;
}

SheetOrders read_sheet_orders(const ydoc::Txn& txn, const doc::DocRoots& roots, cell::SheetId sheet) {
  SheetOrders orders;
  auto map = doc::sheet_map(txn, roots.sheets, doc::id_hex(sheet.value));
  if (!map) return orders;
  if (auto rows = doc::row_order_array(txn, *map)) orders.rows = doc::read_string_array(txn, *rows);
  if (auto cols = doc::col_order_array(txn, *map)) orders.cols = doc::read_string_array(txn, *cols);
  orders.cell_grid = txn.get(*map, doc::key::cell_grid).map();
  orders.cell_pos = txn.get(*map, doc::key::cell_pos).map();
  return orders;
}

std::optional<cell::CellId> grid_cell(const ydoc::Txn& txn, std::optional<ydoc::MapRef> cell_grid,
                                      std::string_view row, std::string_view col) {
  if (!cell_grid) return std::nullopt;
  const ydoc::Value entry = txn.get(*cell_grid, std::string(row) + ":" + std::string(col));
  const std::string* text = entry.text();
  if (!text) return std::nullopt;
  auto id = doc::parse_id_hex(*text);
  return id ? std::optional<cell::CellId>(*id) : std::nullopt;
}

doc::GridIndex load_grid_index(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               const domain::SheetSnapshot& snapshot, doc::SharedIdentityGenerator generator) {
  const SheetOrders orders = read_sheet_orders(doc.read(), roots, sheet);
  doc::GridIndex index = orders.rows.empty() && orders.cols.empty()
                             ? doc::new_grid_index(sheet, snapshot.rows, snapshot.cols, std::move(generator))
                             : doc::grid_index_from_order(sheet, orders.rows, orders.cols, std::move(generator));
  for (const domain::CellData& cell : snapshot.cells) {
    if (auto bytes = uuid::parse(cell.cellId)) {
      doc::assign_cell_id(index, cell::CellId(uuid::to_u128(*bytes)), cell.row, cell.col);
    }
  }
  return index;
}

std::optional<cell::CellId> cell_id_at_cached(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                              const GridIndexes& grids, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col) {
  // The cache answers without a transaction.
  if (const doc::GridIndex* index = grid_of(grids, sheet)) {
    if (auto id = index->cell_at(row, col)) return id;
  }
  return cell_id_at_cached(doc.read(), roots, grids, sheet, row, col);
}

std::optional<cell::CellId> cell_id_at_cached(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                              const GridIndexes& grids, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col) {
  const doc::GridIndex* index = grid_of(grids, sheet);
  if (index) {
    if (auto id = index->cell_at(row, col)) return id;
  }
  auto sheet_map = doc::sheet_map(txn, roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return std::nullopt;
  auto row_hex = line_hex_at(txn, doc::row_order_array(txn, *sheet_map), index ? index->row_id_at(row) : std::nullopt,
                             row);
  auto col_hex = line_hex_at(txn, doc::col_order_array(txn, *sheet_map), index ? index->col_id_at(col) : std::nullopt,
                             col);
  if (!row_hex || !col_hex) return std::nullopt;
  return grid_cell(txn, txn.get(*sheet_map, doc::key::cell_grid).map(), *row_hex, *col_hex);
}

LineKeys row_col_id_keys(const GridIndexes& grids, cell::SheetId sheet) {
  LineKeys keys;
  auto grid = grids.find(sheet);
  if (grid == grids.end()) return keys;
  const doc::GridIndex& index = grid->second;
  keys.rows.reserve(index.row_count());
  keys.cols.reserve(index.col_count());
  for (std::uint32_t r = 0; r < index.row_count(); ++r) keys.rows.emplace_back(doc::id_hex(*index.row_id_at(r)).view());
  for (std::uint32_t c = 0; c < index.col_count(); ++c) keys.cols.emplace_back(doc::id_hex(*index.col_id_at(c)).view());
  return keys;
}

std::optional<std::string> read_cell_formula(const ydoc::Txn& txn, ydoc::MapRef cells, std::string_view cell_hex) {
  auto cell_map = txn.get(cells, cell_hex).map();
  if (!cell_map) return std::nullopt;
  const ydoc::Value formula_entry = txn.get(*cell_map, cell_key::formula);
  const std::string* formula = formula_entry.text();
  return formula ? std::optional<std::string>(*formula) : std::nullopt;
}

void hide_rows_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::span<const std::uint32_t> rows) {
  if (rows.empty()) return;
  auto txn = doc.write("user");
  auto hidden = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), "hiddenRows");
  if (!hidden) return;
  for (std::uint32_t row : rows) {
    const std::string key = std::to_string(row);
    if (txn.get(*hidden, key).boolean() != true) txn.set(*hidden, key, true);
  }
}

}  // namespace zem::core::store
