#include "compute/core/src/storage/src/render/range_patch.hpp"

#include <unordered_map>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/crates/compute-wire/src/palette.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"
#include "compute/core/src/storage/src/render/cell_marks.hpp"
#include "compute/core/src/storage/src/render/cf_visuals.hpp"
#include "compute/core/src/storage/src/render/viewport_cells.hpp"
#include "domain-types/src/theme_color.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::store {
namespace {

constexpr std::uint32_t unset_position = ~std::uint32_t(0);

std::optional<cell::u128> identity_of(std::string_view text) {
  auto bytes = uuid::parse(text);
  if (!bytes) return std::nullopt;
  return uuid::to_u128(*bytes);
}

bool has_position(const domain::ChangedCell& cell) {
  return cell.row != unset_position && cell.col != unset_position;
}

value::CellValue current_value(const EngineState& state, cell::SheetId sheet, const TouchedCell& cell) {
  if (const auto* value = mirror::cell_value_by_id(state.mirror, cell.cell)) return *value;
  if (const auto* value = mirror::cell_value_at(state.mirror, sheet, cell.row, cell.col)) return *value;
  return value::CellValue::null();
}

ComputeError wire_error(const wire::WireLimitError& error) {
  return ComputeError{ComputeError::Kind::Eval, error.message};
}

}  // namespace

std::expected<std::string, ComputeError> build_range_render_patch(const EngineState& state, RenderState& render,
                                                                  cell::SheetId sheet,
                                                                  std::span<const TouchedCell> touched) {
  const std::string sheet_hex(doc::id_hex(sheet.value).view());
  wire::StylePalette& palette = render.palettes[sheet];
  const std::size_t first_new = palette.styles.size();
  domain::RecalcResult recalc = new_recalc_result();
  recalc.changedCells.reserve(touched.size());
  SheetFormats formats(state, sheet);
  for (const TouchedCell& cell : touched) {
    domain::CellFormat format = formats.cell_format(cell.cell, cell.row, cell.col);
    domain::ChangedCell record;
    record.cellId = doc::id_hex(cell.cell.value).view();
    record.sheetId = sheet_hex;
    record.row = cell.row;
    record.col = cell.col;
    record.value = current_value(state, sheet, cell);
    // The shown text needs the stored format with what a formula borrows;
    // the palette takes it with theme colours made concrete.
    domain::CellFormat shown = format;
    borrow_number_format(state, cell.cell, shown);
    record.displayText = shown_text(record.value, shown, *render.culture);
    domain::resolve_theme_colors(format, render.theme);
    record.formatIdx = wire::intern_render_style(palette, format).value_or(0);
    recalc.changedCells.push_back(std::move(record));
  }
  std::string palette_bytes;
  if (palette.styles.size() > first_new)
    wire::write_style_palette(palette_bytes,
                              std::span(palette.styles).subspan(first_new), std::uint16_t(first_new));
  mark_changed_cell_flags(state, recalc.changedCells);
  const std::optional<wire::CfColorMap> colors = collect_cf_colors(render, sheet);

  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [id, viewport] : state.viewports) {
    if (viewport.sheet_id != sheet) continue;
    std::string bytes;
    std::optional<wire::TrailingBlock> trailing;
    if (!palette_bytes.empty()) trailing = wire::TrailingBlock{std::uint16_t(first_new), palette_bytes};
    auto encoded = wire::encode_viewport_cells(bytes, recalc, sheet_hex, inclusive_rect(viewport), trailing,
                                               colors ? &*colors : nullptr);
    if (!encoded) return std::unexpected(wire_error(encoded.error()));
    pairs.emplace_back(id, std::move(bytes));
  }
  auto out = wire::encode_string_pairs(pairs);
  if (!out) return std::unexpected(wire_error(out.error()));
  return std::move(*out);
}

void fill_changed_cell_display_texts(const EngineState& state, const RenderState& render,
                                     std::span<domain::ChangedCell> cells) {
  for (domain::ChangedCell& cell : cells) {
    if (!has_position(cell)) continue;
    auto sheet = identity_of(cell.sheetId);
    if (!sheet) continue;
    cell.displayText = cell_display_text(state, render, cell.value, cell::SheetId(*sheet), cell.row, cell.col);
  }
}

void mark_changed_cell_flags(const EngineState& state, std::span<domain::ChangedCell> cells) {
  const ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  struct Marked {
    domain::ChangedCell* record;
    cell::CellId cell;
    cell::SheetId sheet;
  };
  std::vector<Marked> marked;
  std::unordered_map<cell::SheetId, FlatSet<cell::CellId>> commented;
  for (domain::ChangedCell& record : cells) {
    if (!has_position(record)) continue;
    auto id = identity_of(record.cellId);
    auto sheet = identity_of(record.sheetId);
    if (!id || !sheet) continue;
    marked.push_back({&record, cell::CellId(*id), cell::SheetId(*sheet)});
    if (!commented.contains(marked.back().sheet))
      commented.emplace(marked.back().sheet, commented_cells(doc, sheets, marked.back().sheet));
  }
  CellMarks marks(doc, sheets);
  for (const auto& [record, cell, sheet] : marked) {
    if (state.recalc.formula_texts.contains(cell) || mirror::mirror_cell_formula(state.mirror, cell))
      record->extraFlags |= wire::cell_flag::kFormula;
    if (commented.at(sheet).contains(cell)) record->extraFlags |= wire::cell_flag::kComment;
    record->extraFlags |= marks.flags(sheet, cell, record->row, record->col);
  }
}

std::optional<wire::CfColorMap> collect_cf_colors(const RenderState& render, cell::SheetId sheet) {
  const SheetCfResults* results = sheet_cf_results(render, sheet);
  if (!results || results->empty()) return std::nullopt;
  wire::CfColorMap colors;
  for (const auto& [key, result] : *results) {
    const domain::CfRenderStyle* style = result.style ? &*result.style : nullptr;
    const std::uint32_t font = style && style->fontColor ? packed_color(*style->fontColor) : 0;
    std::uint32_t fill = 0;
    if (result.color_scale) fill = packed_color(*result.color_scale);
    else if (!style) continue;
    else if (style->backgroundColor) fill = packed_color(*style->backgroundColor);
    if (fill != 0 || font != 0) colors[wire::cf_color_key(result.row, result.col)] = {fill, font};
  }
  if (colors.empty()) return std::nullopt;
  return colors;
}

}  // namespace zem::core::store
