#include "compute/api/requests/src/range_reads.hpp"

#include <optional>

#include "compute/api/requests/src/cell_position.hpp"
#include "compute/api/requests/src/json_text.hpp"
#include "compute/api/requests/src/sheet_lookups.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::requests {
namespace {

// The engine's formula text of a cell, "=" first.
std::optional<std::string> engine_formula(const EngineState& state, cell::CellId cell) {
  const auto* entry = state.recalc.formula_texts.find(cell);
  if (!entry) return std::nullopt;
  return entry->value.starts_with('=') ? entry->value : "=" + entry->value;
}

// The merge whose area holds the position other than at its top-left cell.
const core::store::MergedRange* covering_merge(const std::vector<core::store::MergedRange>& merges, std::uint32_t row,
                                               std::uint32_t col) {
  for (const auto& merge : merges) {
    const bool inside = row >= merge.start_row && row <= merge.end_row && col >= merge.start_col &&
                        col <= merge.end_col;
    if (inside && (row != merge.start_row || col != merge.start_col)) return &merge;
  }
  return nullptr;
}

struct RangeCell {
  std::string cell_id;
  value::CellValue value;
  std::optional<std::string> formula_text;
  std::string display;
};

void append_range_cell(std::string& out, const RangeCell& cell, std::uint32_t row, std::uint32_t col) {
  out.push_back('{');
  append_key(out, "cellId");
  append_text(out, cell.cell_id);
  out.push_back(',');
  append_position(out, row, col);
  out.push_back(',');
  append_key(out, "value");
  (void)json::append_json(out, cell.value);
  if (cell.formula_text) {
    out.push_back(',');
    append_key(out, "formulaText");
    append_text(out, *cell.formula_text);
  }
  out.push_back(',');
  append_key(out, "displayString");
  append_text(out, cell.display);
  out.push_back('}');
}

value::CellValue top_left(const value::CellValue* value) {
  if (!value) return {};
  if (const value::SharedArray* array = value->as_array()) {
    if ((*array)->data().empty()) return {};
    return (*array)->data().front();
  }
  return *value;
}

}  // namespace

std::string raw_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  if (auto cell = state.mirror.cell_id_at(sheet, row, col)) {
    if (auto formula = engine_formula(state, *cell)) return std::move(*formula);
  }
  return core::store::value_for_editing(state.mirror, *state.document.doc, state.document.roots.sheets, sheet, row,
                                        col);
}

std::string range_with_identity(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                                std::uint32_t end_row, std::uint32_t end_col) {
  if (end_row < start_row || end_col < start_col) return "[]";
  const doc::GridIndex* grid = cached_grid_index(state, sheet);
  const auto& doc = *state.document.doc;
  const auto& roots = state.document.roots;
  const std::vector<core::store::MergedRange> merges =
      core::store::merges_in_range(doc, roots.sheets, sheet, start_row, start_col, end_row, end_col);
  std::string out = "[";
  for (std::uint64_t r = start_row; r <= end_row; ++r) {
    const auto row = std::uint32_t(r);
    const bool row_formatted = core::store::read_row_format(doc, roots, sheet, row, grid).has_value();
    for (std::uint64_t c = start_col; c <= end_col; ++c) {
      const auto col = std::uint32_t(c);
      // A covered position shows its merge's top-left cell.
      std::uint32_t source_row = row, source_col = col;
      if (const auto* merge = covering_merge(merges, row, col)) {
        source_row = merge->start_row;
        source_col = merge->start_col;
      }
      const std::optional<cell::CellId> id = grid ? grid->cell_at(source_row, source_col) : std::nullopt;
      const value::CellValue* held = core::mirror::cell_value_at(state.mirror, sheet, source_row, source_col);
      RangeCell cell;
      cell.value = top_left(held);
      if (id) {
        cell.cell_id = std::string(doc::id_hex(id->value).view());
        cell.formula_text = engine_formula(state, *id);
        const bool bare = cell.value.is_null() && !cell.formula_text && !row_formatted &&
                          !core::store::read_col_format(doc, roots, sheet, col, grid) &&
                          !core::store::read_cell_properties(doc, roots, sheet, cell.cell_id);
        if (bare) continue;
      } else {
        if (!held) continue;
        if (auto hit = state.mirror.projections.projection_at(sheet, source_row, source_col))
          cell.cell_id = std::string(doc::id_hex(hit->anchor.value).view());
      }
      cell.display = formats::format_value(cell.value, display_format_code(state, sheet, source_row, source_col),
                                           formats::english_date_names())
                         .text;
      if (out.size() > 1) out.push_back(',');
      append_range_cell(out, cell, row, col);
    }
  }
  out.push_back(']');
  return out;
}

std::string resolve_cell_positions(EngineState& state, std::vector<std::string> cell_id_hexes) {
  std::string out = "[";
  for (const std::string& text : cell_id_hexes) {
    if (out.size() > 1) out.push_back(',');
    out.append(cell_position_json(state, text).value_or("null"));
  }
  out.push_back(']');
  return out;
}

}  // namespace zem::requests
