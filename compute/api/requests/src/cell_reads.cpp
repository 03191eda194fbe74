#include "compute/api/requests/src/cell_reads.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compute/api/requests/src/cell_position.hpp"
#include "compute/api/requests/src/formula_texts.hpp"
#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"

namespace zem::requests {
namespace {

using core::store::read_map_string;

// A cell's map as these queries show it.
struct DocumentCell {
  value::CellValue raw;
  std::optional<std::string> formula;
  std::optional<std::string> hyperlink;
  std::optional<std::string> note;
};

DocumentCell read_document_cell(const ydoc::Txn& txn, ydoc::MapRef cell) {
  return {doc::read_cell_value(txn, cell), read_map_string(txn, cell, "f"), read_map_string(txn, cell, "h"),
          read_map_string(txn, cell, "n")};
}

void append_optional_text(std::string& out, std::string_view key, const std::optional<std::string>& text) {
  if (!text) return;
  out.push_back(',');
  append_key(out, key);
  append_text(out, *text);
}

// {"cell_id":..,"row":..,"col":..,"raw"?,"formula"?,"hyperlink"?,"note"?}
std::string document_cell_json(cell::CellId id, std::uint32_t row, std::uint32_t col, const DocumentCell& cell) {
  std::string out = "{";
  append_key(out, "cell_id");
  append_id(out, id.value);
  out.push_back(',');
  append_position(out, row, col);
  if (!cell.raw.is_null()) {
    out.push_back(',');
    append_key(out, "raw");
    append_typed_value(out, cell.raw);
  }
  append_optional_text(out, "formula", cell.formula);
  append_optional_text(out, "hyperlink", cell.hyperlink);
  append_optional_text(out, "note", cell.note);
  out.push_back('}');
  return out;
}

// The value and formula part of an all-cells or range element.
void append_value_and_formula(std::string& out, const ydoc::Txn& txn, std::optional<ydoc::MapRef> cell) {
  if (!cell) return;
  const value::CellValue value = doc::read_cell_value(txn, *cell);
  if (!value.is_null()) {
    out.push_back(',');
    append_key(out, "value");
    append_typed_value(out, value);
  }
  append_optional_text(out, "formula", read_map_string(txn, *cell, "f"));
}

std::optional<std::string> line_text(const ydoc::Txn& txn, std::optional<ydoc::ArrayRef> order, std::uint32_t at) {
  if (!order) return std::nullopt;
  std::vector<std::string> lines = doc::read_string_array(txn, *order);
  if (at >= lines.size()) return std::nullopt;
  return std::move(lines[at]);
}

std::optional<ydoc::MapRef> child_map(const ydoc::Txn& txn, ydoc::MapRef parent, std::string_view key) {
  return txn.get(parent, key).map();
}

// The stored cell at a position, the engine's formula text replacing the stored one.
std::optional<std::string> stored_cell_data(const EngineState& state, SheetId sheet, std::uint32_t row,
                                            std::uint32_t col) {
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return std::nullopt;
  auto row_hex = line_text(txn, doc::row_order_array(txn, *sheet_map), row);
  auto col_hex = line_text(txn, doc::col_order_array(txn, *sheet_map), col);
  auto cell_grid = child_map(txn, *sheet_map, doc::key::cell_grid);
  if (!row_hex || !col_hex || !cell_grid) return std::nullopt;
  auto id = core::store::cell_id_in_grid(txn, *cell_grid, *row_hex, *col_hex);
  auto cells = child_map(txn, *sheet_map, doc::key::cells);
  if (!id || !cells) return std::nullopt;
  auto cell_map = child_map(txn, *cells, doc::id_hex(id->value));
  if (!cell_map) return std::nullopt;
  DocumentCell cell = read_document_cell(txn, *cell_map);
  if (const std::string* engine_text = registered_formula(state, *id)) {
    std::string_view text = *engine_text;
    if (text.starts_with('=')) text.remove_prefix(1);
    cell.formula = std::string(text);
  }
  return document_cell_json(*id, row, col, cell);
}

std::pair<std::uint32_t, std::uint32_t> ordered(std::uint32_t a, std::uint32_t b) { return std::minmax(a, b); }

}  // namespace

std::string cell_data(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  if (auto stored = stored_cell_data(state, sheet, row, col)) return std::move(*stored);
  const value::CellValue* value = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  if (!value || value->is_null()) return "null";
  std::string out = "{";
  append_key(out, "cell_id");
  out.append("null,");
  append_position(out, row, col);
  out.push_back(',');
  append_key(out, "value");
  append_typed_value(out, *value);
  out.push_back('}');
  return out;
}

std::string cell_data_by_id_hex(EngineState& state, SheetId sheet, std::string cell_id_hex) {
  auto id = doc::parse_id_hex(cell_id_hex);
  if (!id) return "null";
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return "null";
  auto cell_pos = child_map(txn, *sheet_map, doc::key::cell_pos);
  if (!cell_pos) return "null";
  const doc::IdHex id_text = doc::id_hex(*id);
  auto placed = read_map_string(txn, *cell_pos, id_text.view());
  if (!placed) return "null";
  auto halves = core::store::split_cell_key(*placed);
  if (!halves || halves->first.empty() || halves->second.empty()) return "null";
  std::optional<std::uint32_t> row, col;
  if (index) {
    auto row_id = doc::parse_id_hex(halves->first);
    auto col_id = doc::parse_id_hex(halves->second);
    if (row_id) row = index->row_position(*row_id);
    if (col_id) col = index->col_position(*col_id);
  } else {
    auto first_index = [&](std::optional<ydoc::ArrayRef> order, std::string_view wanted) -> std::optional<std::uint32_t> {
      const std::vector<std::string> lines = order ? doc::read_string_array(txn, *order) : std::vector<std::string>{};
      auto found = std::find(lines.begin(), lines.end(), wanted);
      if (found == lines.end()) return std::nullopt;
      return std::uint32_t(found - lines.begin());
    };
    row = first_index(doc::row_order_array(txn, *sheet_map), halves->first);
    col = first_index(doc::col_order_array(txn, *sheet_map), halves->second);
  }
  auto cells = child_map(txn, *sheet_map, doc::key::cells);
  if (!row || !col || !cells) return "null";
  auto cell_map = child_map(txn, *cells, id_text.view());
  if (!cell_map) return "null";
  return document_cell_json(cell::CellId(*id), *row, *col, read_document_cell(txn, *cell_map));
}

std::string all_cells_doc(EngineState& state, SheetId sheet) {
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return "[]";
  auto cell_pos = child_map(txn, *sheet_map, doc::key::cell_pos);
  auto cells = child_map(txn, *sheet_map, doc::key::cells);
  if (!cell_pos || !cells) return "[]";
  std::unordered_map<std::string, std::uint32_t> row_at, col_at;
  if (!index) {
    auto rows = doc::row_order_array(txn, *sheet_map);
    auto cols = doc::col_order_array(txn, *sheet_map);
    if (!rows || !cols) return "[]";
    auto positions = [](std::vector<std::string> lines) {
      std::unordered_map<std::string, std::uint32_t> at;
      at.reserve(lines.size());
      // The first of equal texts keeps its position, as a search from the start finds it.
      for (std::uint32_t i = 0; i < lines.size(); ++i) at.try_emplace(std::move(lines[i]), i);
      return at;
    };
    row_at = positions(doc::read_string_array(txn, *rows));
    col_at = positions(doc::read_string_array(txn, *cols));
  }
  auto position = [&](std::string_view row_text, std::string_view col_text)
      -> std::optional<std::pair<std::uint32_t, std::uint32_t>> {
    std::optional<std::uint32_t> row, col;
    if (index) {
      if (auto id = doc::parse_id_hex(row_text)) row = index->row_position(*id);
      if (auto id = doc::parse_id_hex(col_text)) col = index->col_position(*id);
    } else {
      if (auto found = row_at.find(std::string(row_text)); found != row_at.end()) row = found->second;
      if (auto found = col_at.find(std::string(col_text)); found != col_at.end()) col = found->second;
    }
    if (!row || !col) return std::nullopt;
    return std::pair{*row, *col};
  };
  std::string out = "[";
  for (const auto& [key, entry] : txn.entries(*cell_pos)) {
    const std::string* placed = entry.text();
    if (!placed) continue;
    auto halves = core::store::split_cell_key(*placed);
    if (!halves) continue;
    auto at = position(halves->first, halves->second);
    auto id = doc::parse_id_hex(key);
    if (!at || !id) continue;
    if (out.size() > 1) out.push_back(',');
    out.push_back('{');
    append_key(out, "cell_id");
    append_id(out, *id);
    out.push_back(',');
    append_position(out, at->first, at->second);
    append_value_and_formula(out, txn, child_map(txn, *cells, key));
    out.push_back('}');
  }
  out.push_back(']');
  return out;
}

std::string cells_in_range_doc(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                               std::uint32_t end_row, std::uint32_t end_col) {
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  const auto [first_row, last_row] = ordered(start_row, end_row);
  const auto [first_col, last_col] = ordered(start_col, end_col);
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  std::optional<ydoc::MapRef> cell_grid, cells;
  if (sheet_map) {
    cell_grid = child_map(txn, *sheet_map, doc::key::cell_grid);
    cells = child_map(txn, *sheet_map, doc::key::cells);
  }
  const std::uint32_t rows = index ? index->row_count() : 0;
  const std::uint32_t cols = index ? index->col_count() : 0;
  std::string out = "[";
  for (std::uint64_t row = first_row; row <= last_row; ++row) {
    const bool row_placed = cell_grid && cells && row < rows;
    for (std::uint64_t col = first_col; col <= last_col; ++col) {
      if (out.size() > 1) out.push_back(',');
      out.push_back('{');
      // The grid entry as found: the cell's map is looked up under that very text.
      std::optional<std::string> grid_text;
      std::optional<cell::u128> id;
      if (row_placed && col < cols) {
        const core::store::CellKey key =
            core::store::make_cell_key(*index->row_id_at(std::uint32_t(row)), *index->col_id_at(std::uint32_t(col)));
        grid_text = read_map_string(txn, *cell_grid, key.view());
        if (grid_text) id = doc::parse_id_hex(*grid_text);
      }
      if (id) {
        append_key(out, "cell_id");
        append_id(out, *id);
        out.push_back(',');
      }
      append_position(out, std::uint32_t(row), std::uint32_t(col));
      out.push_back(',');
      append_key(out, "has_data");
      out.append(id ? "true" : "false");
      if (id) append_value_and_formula(out, txn, child_map(txn, *cells, *grid_text));
      out.push_back('}');
    }
  }
  out.push_back(']');
  return out;
}

std::uint64_t cell_count(EngineState& state, SheetId sheet) {
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return 0;
  auto cells = child_map(txn, *sheet_map, doc::key::cells);
  return cells ? txn.entries(*cells).size() : 0;
}

std::string cell_id_at(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  if (!index) return "null";
  auto id = index->cell_at(row, col);
  if (!id) return "null";
  std::string out;
  append_id(out, id->value);
  return out;
}

std::string cell_id_at_doc(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  if (!index || row >= index->row_count() || col >= index->col_count()) return "null";
  const doc::IdHex row_hex = doc::id_hex(*index->row_id_at(row));
  const doc::IdHex col_hex = doc::id_hex(*index->col_id_at(col));
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return "null";
  auto cell_grid = child_map(txn, *sheet_map, doc::key::cell_grid);
  if (!cell_grid) return "null";
  auto id = core::store::cell_id_in_grid(txn, *cell_grid, row_hex.view(), col_hex.view());
  if (!id) return "null";
  std::string out;
  append_id(out, id->value);
  return out;
}

std::string cell_position(EngineState& state, SheetId, std::string cell_id_hex) {
  return cell_position_json(state, cell_id_hex).value_or("null");
}

std::string cells_in_range(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                           std::uint32_t end_row, std::uint32_t end_col) {
  const doc::GridIndex* index = core::store::sheet_grid(state, sheet);
  if (!index) return "[]";
  const auto [first_row, last_row] = ordered(start_row, end_row);
  const auto [first_col, last_col] = ordered(start_col, end_col);
  const auto txn = state.document.doc->read();
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  if (!sheet_map) return "[]";
  auto cell_grid = child_map(txn, *sheet_map, doc::key::cell_grid);
  if (!cell_grid) return "[]";
  std::string out = "[";
  // Positions beyond the sheet's lines hold nothing: the rectangle is clipped first.
  const std::uint64_t rows_end = std::min<std::uint64_t>(std::uint64_t(last_row) + 1, index->row_count());
  const std::uint64_t cols_end = std::min<std::uint64_t>(std::uint64_t(last_col) + 1, index->col_count());
  for (std::uint64_t row = first_row; row < rows_end; ++row) {
    const doc::IdHex row_hex = doc::id_hex(*index->row_id_at(std::uint32_t(row)));
    for (std::uint64_t col = first_col; col < cols_end; ++col) {
      const doc::IdHex col_hex = doc::id_hex(*index->col_id_at(std::uint32_t(col)));
      auto id = core::store::cell_id_in_grid(txn, *cell_grid, row_hex.view(), col_hex.view());
      if (!id) continue;
      if (out.size() > 1) out.push_back(',');
      append_id(out, id->value);
    }
  }
  out.push_back(']');
  return out;
}

}  // namespace zem::requests
