#include "compute/api/requests/src/range_walk.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compute/api/requests/src/formula_texts.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "compute/core/src/storage/src/formats/table_style_layer.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"

namespace zem::requests {
namespace {

using core::store::EngineState;
using Position = std::pair<std::uint32_t, std::uint32_t>;

struct PositionHash {
  std::size_t operator()(Position p) const { return std::hash<std::uint64_t>{}(std::uint64_t(p.first) << 32 | p.second); }
};

// Every covered position inside the walked rectangle to its merge's top-left;
// of two merges over one position, the one read last wins.
std::unordered_map<Position, Position, PositionHash> covered_positions(const EngineState& state, cell::SheetId sheet,
                                                                       Position first, Position last) {
  std::unordered_map<Position, Position, PositionHash> covered;
  for (const domain::StoredMerge& merge :
       core::store::read_sheet_merges(*state.document.doc, state.document.roots.sheets, sheet)) {
    if (merge.sr > merge.er || merge.sc > merge.ec) continue;
    const std::uint32_t row_from = std::max(merge.sr, first.first), row_to = std::min(merge.er, last.first);
    const std::uint32_t col_from = std::max(merge.sc, first.second), col_to = std::min(merge.ec, last.second);
    for (std::uint64_t r = row_from; r <= row_to; ++r) {
      for (std::uint64_t c = col_from; c <= col_to; ++c) {
        if (r == merge.sr && c == merge.sc) continue;
        covered[{std::uint32_t(r), std::uint32_t(c)}] = {merge.sr, merge.sc};
      }
    }
  }
  return covered;
}

const value::CellValue* array_top_left(const value::CellValue* value) {
  if (!value) return nullptr;
  if (const value::SharedArray* array = value->as_array()) return (*array)->data().empty() ? nullptr : &(*array)->data().front();
  return value;
}

// The value an identity holds: by identity, else its record in the walked sheet.
value::CellValue value_of(const EngineState& state, cell::SheetId sheet, cell::CellId cell) {
  if (const value::CellValue* value = core::mirror::cell_value_by_id(state.mirror, cell)) return *value;
  auto at = state.mirror.position_of(sheet, cell);
  if (!at) return {};
  const value::CellValue* held = array_top_left(core::mirror::cell_value_at(state.mirror, sheet, at->row, at->col));
  return held ? *held : value::CellValue();
}

}  // namespace

void walk_range_cells(const EngineState& state, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                      std::uint32_t end_row, std::uint32_t end_col, const std::function<void(WalkedCell&&)>& consumer) {
  const doc::GridIndex* grid = core::store::sheet_grid(state, sheet);
  if (!grid || start_row > end_row || start_col > end_col) return;
  const auto& doc = *state.document.doc;
  const auto& roots = state.document.roots;
  const std::uint32_t rows = std::max(grid->row_count(), state.mirror.used_rows(sheet).value_or(0));
  const std::uint32_t cols = std::max(grid->col_count(), state.mirror.used_cols(sheet).value_or(0));
  if (start_row >= rows || start_col >= cols) return;
  const std::uint32_t last_row = std::min(end_row, rows - 1), last_col = std::min(end_col, cols - 1);
  const auto covered = covered_positions(state, sheet, {start_row, start_col}, {last_row, last_col});
  std::vector<bool> col_formatted(last_col - start_col + 1);
  for (std::uint32_t c = start_col; c <= last_col; ++c)
    col_formatted[c - start_col] = core::store::read_col_format(doc, roots, sheet, c, grid).has_value();
  const formats::LocaleInfo& culture = *state.render.culture;

  for (std::uint64_t r = start_row; r <= last_row; ++r) {
    const auto row = std::uint32_t(r);
    const bool row_formatted = core::store::read_row_format(doc, roots, sheet, row, grid).has_value();
    for (std::uint64_t c = start_col; c <= last_col; ++c) {
      const auto col = std::uint32_t(c);
      std::optional<cell::CellId> identity = grid->cell_at(row, col);
      if (auto top_left = covered.find({row, col}); top_left != covered.end()) {
        if (auto shown = grid->cell_at(top_left->second.first, top_left->second.second)) identity = shown;
      }
      WalkedCell walked{identity, row, col, {}, std::nullopt, {}};
      const std::optional<domain::CellFormat> table_layer = core::store::table_style_at(state.mirror.tables, sheet, row, col);
      domain::CellFormat format;
      if (identity) {
        walked.value = value_of(state, sheet, *identity);
        walked.formula_text = formula_text(state, *identity);
        const std::string cell_hex(doc::id_hex(identity->value).view());
        auto properties = core::store::read_cell_properties(doc, roots, sheet, cell_hex);
        std::optional<domain::CellFormat> own = properties ? properties->format : std::nullopt;
        const bool listed = !walked.value.is_null() || walked.formula_text || row_formatted ||
                            col_formatted[col - start_col] || own;
        if (!listed) continue;
        format = core::store::resolve_cell_format_explicit(doc, roots, sheet, row, col, table_layer,
                                                           own.value_or(domain::CellFormat{}), grid);
      } else {
        const value::CellValue* held = core::mirror::cell_value_at(state.mirror, sheet, row, col);
        if (!held || held->is_null()) continue;
        walked.value = *held;
        format = core::store::resolve_cell_format(doc, roots, sheet, std::string(32, '0'), row, col, table_layer, grid);
      }
      walked.display_text = formats::format_value(walked.value, format.numberFormat.value_or("General"), culture).text;
      consumer(std::move(walked));
    }
  }
}

}  // namespace zem::requests
