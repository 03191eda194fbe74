#include "compute/core/src/storage/src/formats/format_resolution.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"

namespace zem::core::store {
namespace {

std::optional<CellFormat> read_line_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                           std::string_view entry, std::optional<doc::LineId> line) {
  if (!line) return std::nullopt;
  const auto txn = doc.read();
  auto formats = doc::sheet_sub_map(txn, roots.sheets, doc::id_hex(sheet.value), entry);
  if (!formats) return std::nullopt;
  auto map = txn.get(*formats, doc::id_hex(*line)).map();
  if (!map) return std::nullopt;
  return decode_compact_format(txn, *map);
}

CellFormat over(const CellFormat& base, const std::optional<CellFormat>& layer) {
  return layer ? merge_cell_format(base, *layer) : base;
}

// The first single-cell reference of the cell's formula.
std::optional<cell::CellId> first_cell_reference(const mirror::DocMirror& mirror, cell::CellId cell) {
  const parser::IdentityFormula* formula = mirror::mirror_cell_formula(mirror, cell);
  if (!formula) return std::nullopt;
  for (const parser::IdentityFormulaRef& ref : formula->refs)
    if (const auto* single = std::get_if<parser::identity_ref::Cell>(&ref)) return single->id;
  return std::nullopt;
}

bool is_general(const std::optional<std::string>& number_format) {
  return !number_format || *number_format == "General";
}

}  // namespace

std::optional<CellFormat> read_col_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                          std::uint32_t col, const doc::GridIndex* grid) {
  return read_line_format(doc, roots, sheet, "colFormats", grid ? grid->col_id_at(col) : std::nullopt);
}

std::optional<CellFormat> read_row_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                          std::uint32_t row, const doc::GridIndex* grid) {
  return read_line_format(doc, roots, sheet, "rowFormats", grid ? grid->row_id_at(row) : std::nullopt);
}

CellFormat resolve_axis_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               std::uint32_t row, std::uint32_t col, const doc::GridIndex* grid) {
  const CellFormat with_col = over(default_cell_format(), read_col_format(doc, roots, sheet, col, grid));
  return over(with_col, read_row_format(doc, roots, sheet, row, grid));
}

CellFormat resolve_cell_format_explicit(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                        std::uint32_t row, std::uint32_t col, const std::optional<CellFormat>& extra,
                                        const CellFormat& cell_layer, const doc::GridIndex* grid) {
  return merge_cell_format(over(resolve_axis_format(doc, roots, sheet, row, col, grid), extra), cell_layer);
}

CellFormat resolve_cell_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               std::string_view cell_key, std::uint32_t row, std::uint32_t col,
                               const std::optional<CellFormat>& extra, const doc::GridIndex* grid) {
  const CellFormat below = over(resolve_axis_format(doc, roots, sheet, row, col, grid), extra);
  return over(below, read_cell_own_format(doc, roots, sheet, cell_key));
}

std::optional<std::string> resolve_display_format(cell::CellId cell, const mirror::DocMirror& mirror,
                                                  const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                  const TableStyleLayer& table_style, const SheetGrid& grids,
                                                  int depth) {
  for (; depth > 0; --depth) {
    auto referenced = first_cell_reference(mirror, cell);
    if (!referenced) return std::nullopt;
    auto sheet = mirror.sheet_of_cell(*referenced);
    auto position = mirror::cell_position(mirror, *referenced);
    if (!sheet || !position) return std::nullopt;
    const CellFormat format =
        resolve_cell_format(doc, roots, *sheet, doc::id_hex(referenced->value), position->row, position->col,
                            table_style(*sheet, position->row, position->col), grids(*sheet));
    if (!is_general(format.numberFormat)) return format.numberFormat;
    cell = *referenced;
  }
  return std::nullopt;
}

std::optional<std::string> imported_cell_id_at(const std::unordered_map<std::string, std::string>& positions,
                                               std::uint32_t row, std::uint32_t col) {
  auto it = positions.find(fmt::format("{}:{}", row, col));
  if (it == positions.end()) return std::nullopt;
  return it->second;
}

}  // namespace zem::core::store
