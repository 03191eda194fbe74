#include "compute/core/src/storage/src/render/viewport_cells.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/features/comment_store.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/formats/displayed_format.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"
#include "compute/core/src/storage/src/render/cell_marks.hpp"
#include "compute/core/src/storage/src/render/cf_visuals.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "domain-types/src/theme_color.hpp"

namespace zem::core::store {
namespace {

constexpr float row_size_without_layout = 20.0f;
constexpr float col_size_without_layout = 72.0f;

using value::CellValue;

// A cell before its format is interned.
struct CollectedCell {
  wire::ViewportCellEntry entry;
  domain::CellFormat format;
};

// Positions inside a merge (its top-left excepted) to that top-left, for the
// part of each merge that lies in the rectangle; a later merge wins.
FlatMap<std::uint64_t, std::uint64_t> merge_coverage(const EngineState& state, cell::SheetId sheet,
                                                     std::uint32_t start_row, std::uint32_t start_col,
                                                     std::uint32_t end_row, std::uint32_t end_col) {
  FlatMap<std::uint64_t, std::uint64_t> coverage;
  for (const domain::StoredMerge& merge : read_sheet_merges(*state.document.doc, state.document.roots.sheets, sheet)) {
    if (merge.er < merge.sr || merge.ec < merge.sc) continue;
    const std::uint32_t first_row = std::max(merge.sr, start_row);
    const std::uint32_t first_col = std::max(merge.sc, start_col);
    const std::uint64_t last_row = std::min<std::uint64_t>(merge.er, std::uint64_t(end_row) - 1);
    const std::uint64_t last_col = std::min<std::uint64_t>(merge.ec, std::uint64_t(end_col) - 1);
    const std::uint64_t top_left = cell_position_key(merge.sr, merge.sc);
    for (std::uint64_t row = first_row; row <= last_row; ++row)
      for (std::uint64_t col = first_col; col <= last_col; ++col)
        if (cell_position_key(std::uint32_t(row), std::uint32_t(col)) != top_left)
          coverage[cell_position_key(std::uint32_t(row), std::uint32_t(col))] = top_left;
  }
  return coverage;
}

std::optional<cell::CellId> shown_identity(const doc::GridIndex& grid,
                                           const FlatMap<std::uint64_t, std::uint64_t>& coverage,
                                           std::uint32_t row, std::uint32_t col) {
  if (const auto* covered = coverage.find(cell_position_key(row, col))) {
    const std::uint64_t top_left = covered->value;
    if (auto id = grid.cell_at(std::uint32_t(top_left >> 32), std::uint32_t(top_left))) return id;
  }
  return grid.cell_at(row, col);
}

// A position's cell and its marks, found before any format is resolved.
struct Placed {
  std::optional<cell::CellId> id;
  std::uint16_t marks = 0;
};

CollectedCell collect_cell(const EngineState& state, const RenderState& render, SheetFormats& formats,
                           const FlatSet<cell::CellId>& commented, const Placed& placed, cell::SheetId sheet,
                           std::uint32_t row, std::uint32_t col, bool show_formulas) {
  CollectedCell out;
  if (!placed.id) {
    out.format = formats.axis_format(row, col);
    domain::resolve_theme_colors(out.format, render.theme);
    return out;
  }
  const cell::CellId id = *placed.id;
  const CellValue* found = mirror::cell_value_by_id(state.mirror, id);
  const CellValue value = found ? *found : CellValue::null();
  const std::string* formula_text = nullptr;
  if (const auto* entry = state.recalc.formula_texts.find(id)) formula_text = &entry->value;
  const bool has_formula = formula_text || mirror::mirror_cell_formula(state.mirror, id);

  out.format = formats.cell_format(id, row, col);
  borrow_number_format(state, id, out.format);
  domain::resolve_theme_colors(out.format, render.theme);
  if (const SheetCfResults* results = sheet_cf_results(render, sheet))
    if (const auto* result = results->find(cell_position_key(row, col))) resolve_displayed_format(out.format, result->value);

  wire::ViewportCellEntry& entry = out.entry;
  if (!value.is_null() || has_formula) {
    entry.display_text = show_formulas && formula_text ? *formula_text : shown_text(value, out.format, *render.culture);
    if (const auto* error = value.as_error()) entry.error_text = std::string(value::error_kind_literal(error->kind));
  }
  entry.value = wire::wire_number(value);
  entry.flags = wire::value_kind_flag(value) | placed.marks;
  if (has_formula) entry.flags |= wire::cell_flag::kFormula;
  if (commented.contains(id)) entry.flags |= wire::cell_flag::kComment;
  return out;
}

wire::ViewportAxisEntry axis_entry(std::uint32_t index, bool hidden, const layout::LayoutIndex* sizes,
                                   float without_layout) {
  float size = without_layout;
  if (hidden) size = 0;
  else if (sizes) size = index >= sizes->count() ? float(sizes->default_size())
                         : sizes->is_hidden(index) ? 0.0f
                                                   : float(sizes->current_size(index));
  return {index, size, hidden};
}

}  // namespace

std::expected<wire::ViewportRenderData, ComputeError> build_viewport_cells(
    const EngineState& state, RenderState& render, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
    std::uint32_t end_row, std::uint32_t end_col, std::uint16_t known_palette_size, bool show_formulas) {
  const std::uint32_t rows = end_row > start_row ? end_row - start_row : 0;
  const std::uint32_t cols = end_col > start_col ? end_col - start_col : 0;
  if (rows > parser::sheet_rows || cols > parser::sheet_cols || std::uint64_t(rows) * cols > max_viewport_cells)
    return std::unexpected(ComputeError{
        ComputeError::Kind::InvalidInput,
        fmt::format("viewport of {} rows by {} columns exceeds {} rows, {} columns or {} cells", rows, cols,
                    parser::sheet_rows, parser::sheet_cols, max_viewport_cells)});
  wire::StylePalette& palette = render.palettes[sheet];
  const ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  const SheetCfResults* cf_results = sheet_cf_results(render, sheet);
  const doc::GridIndex* grid = sheet_grid(state, sheet);

  wire::ViewportRenderData data;
  data.cells.reserve(std::size_t(rows) * cols);
  const FlatSet<cell::CellId> commented = commented_cells(doc, sheets, sheet);
  std::vector<Placed> placed;
  if (grid && rows && cols) {
    const auto coverage = merge_coverage(state, sheet, start_row, start_col, end_row, end_col);
    placed.reserve(std::size_t(rows) * cols);
    CellMarks marks(doc, sheets);
    for (std::uint32_t row = start_row; row < end_row; ++row)
      for (std::uint32_t col = start_col; col < end_col; ++col) {
        const auto id = shown_identity(*grid, coverage, row, col);
        placed.push_back({id, id ? marks.flags(sheet, id, row, col) : std::uint16_t(0)});
      }
  }
  SheetFormats formats(state, sheet);
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < cols; ++c) {
      const std::uint32_t row = start_row + r;
      const std::uint32_t col = start_col + c;
      CollectedCell cell{{}, default_cell_format()};
      if (grid)
        cell = collect_cell(state, render, formats, commented, placed[std::size_t(r) * cols + c], sheet, row, col,
                            show_formulas);
      cell.entry.style_index = wire::intern_render_style(palette, cell.format).value_or(0);
      if (cf_results)
        if (const auto* result = cf_results->find(cell_position_key(row, col))) apply_cf_visual(cell.entry, result->value);
      data.cells.push_back(std::move(cell.entry));
    }
  }
  if (palette.styles.size() > known_palette_size)
    data.styles.assign(palette.styles.begin() + known_palette_size, palette.styles.end());
  if (rows && cols)
    for (const MergedRange& merge : merges_in_range(doc, sheets, sheet, start_row, start_col, end_row - 1, end_col - 1))
      data.merges.push_back({merge.start_row, merge.start_col, merge.end_row, merge.end_col});

  auto layout = state.layouts.find(sheet);
  const layout::SheetLayout* sizes = layout == state.layouts.end() ? nullptr : &layout->second;
  for (std::uint32_t row = start_row; row < end_row; ++row)
    data.rows.push_back(axis_entry(row, is_row_hidden_in_doc(doc, sheets, sheet, row), sizes ? &sizes->rows : nullptr,
                                   row_size_without_layout));
  for (std::uint32_t col = start_col; col < end_col; ++col)
    data.columns.push_back(axis_entry(col, is_col_hidden_in_doc(doc, sheets, sheet, col),
                                      sizes ? &sizes->cols : nullptr, col_size_without_layout));
  if (sizes) {
    data.row_positions = sizes->rows.positions_in_range(start_row, end_row);
    data.column_positions = sizes->cols.positions_in_range(start_col, end_col);
  }
  data.row_span = rows;
  data.column_span = cols;
  data.first_row = start_row;
  data.first_column = start_col;
  return data;
}

std::vector<std::string> comment_cell_refs(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto comments = sheet_comments_map(txn, sheets, doc::id_hex(sheet.value));
  if (!comments) return {};
  std::unordered_set<std::string> refs;
  for (const domain::CellComment& comment : read_sheet_comments(txn, *comments)) refs.insert(comment.cellRef);
  return {refs.begin(), refs.end()};
}

FlatSet<cell::CellId> commented_cells(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  FlatSet<cell::CellId> out;
  for (const std::string& ref : comment_cell_refs(doc, sheets, sheet))
    if (auto id = doc::parse_id_hex(ref)) out.insert(cell::CellId(*id));
  return out;
}

}  // namespace zem::core::store
