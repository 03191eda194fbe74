#include "compute/core/src/storage/src/render/range_formatting.hpp"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/format_checks.hpp"
#include "platform/base/src/log_line.hpp"

namespace zem::core::store {
namespace {

std::uint64_t cell_count(const domain::SheetRange& range) {
  const std::uint64_t rows = range.endRow < range.startRow ? 0 : std::uint64_t(range.endRow - range.startRow) + 1;
  const std::uint64_t cols = range.endCol < range.startCol ? 0 : std::uint64_t(range.endCol - range.startCol) + 1;
  return rows * cols;
}

// A range that holds cells must lie inside the sheet: a position far beyond
// it would have every line up to it drawn.
std::expected<void, ComputeError> check_inside_sheet(const domain::SheetRange& range) {
  if (cell_count(range) == 0 || (range.endRow < parser::sheet_rows && range.endCol < parser::sheet_cols)) return {};
  return std::unexpected(ComputeError{
      ComputeError::Kind::InvalidInput,
      fmt::format("range ({}, {}) to ({}, {}) lies outside the sheet of {} rows and {} columns", range.startRow,
                  range.startCol, range.endRow, range.endCol, parser::sheet_rows, parser::sheet_cols)});
}

// What differs between setting and clearing.
struct FormatWrite {
  const domain::CellFormat* patch;  // null when clearing
  std::optional<json::JsonValue> format_json;
  std::string_view operation;
};

void write_keys(EngineState& state, cell::SheetId sheet, const FormatWrite& write,
                std::span<const std::string> keys) {
  if (write.patch)
    set_range_format_properties(*state.document.doc, state.document.roots, sheet, keys, *write.patch);
  else
    clear_range_format_properties(*state.document.doc, state.document.roots, sheet, keys);
}

domain::PropertyChange property_change(const std::string& sheet_hex, std::string cell_hex, std::uint32_t row,
                                       std::uint32_t col, const FormatWrite& write) {
  return {sheet_hex, std::move(cell_hex), row, col,
          write.patch ? domain::ChangeKind::Set : domain::ChangeKind::Removed, write.format_json};
}

std::expected<RangeFormatOutcome, ComputeError> format_ranges(EngineState& state, cell::SheetId sheet,
                                                              std::span<const domain::SheetRange> ranges,
                                                              const FormatWrite& write) {
  auto found = state.grid_indexes.find(sheet);
  if (found == state.grid_indexes.end())
    return std::unexpected(ComputeError{ComputeError::Kind::Eval, "Sheet not found: " + display_sheet_id(sheet)});
  doc::GridIndex& grid = found->second;
  for (const domain::SheetRange& range : ranges)
    if (auto inside = check_inside_sheet(range); !inside) return std::unexpected(std::move(inside.error()));
  const std::string sheet_hex(doc::id_hex(sheet.value).view());
  RangeFormatOutcome outcome{{}, new_mutation_result()};
  auto& [touched, result] = outcome;
  for (const domain::SheetRange& range : ranges) {
    const std::uint64_t count = cell_count(range);
    std::vector<TouchedCell> cells;
    const bool bulk = count > bulk_format_threshold;
    if (bulk) {
      log_line("[formatting] {}_format_for_ranges: large range ({} cells), using bulk mode", write.operation, count);
      cells = cells_in_rect(grid, range.startRow, range.endRow, range.startCol, range.endCol);
    } else if (count > 0) {
      cells.reserve(count);
      for (std::uint32_t row = range.startRow;; ++row) {
        for (std::uint32_t col = range.startCol;; ++col) {
          cells.push_back({doc::grid_cell_id_at(grid, row, col), row, col});
          if (col == range.endCol) break;
        }
        if (row == range.endRow) break;
      }
    }
    std::vector<std::string> keys;
    keys.reserve(cells.size());
    for (const TouchedCell& cell : cells) keys.emplace_back(doc::id_hex(cell.cell.value).view());
    if (!keys.empty()) write_keys(state, sheet, write, keys);
    if (bulk) {
      result.propertyChanges.push_back(property_change(sheet_hex, "", range.startRow, range.startCol, write));
    } else {
      for (std::size_t i = 0; i < cells.size(); ++i)
        result.propertyChanges.push_back(property_change(sheet_hex, std::move(keys[i]), cells[i].row, cells[i].col,
                                                         write));
    }
    touched.insert(touched.end(), cells.begin(), cells.end());
  }
  return outcome;
}

}  // namespace

std::expected<RangeFormatOutcome, ComputeError> set_format_for_ranges(EngineState& state, cell::SheetId sheet,
                                                                      std::span<const domain::SheetRange> ranges,
                                                                      const domain::CellFormat& patch) {
  auto format_json = cell_format_to_json_value(patch);
  return format_ranges(state, sheet, ranges,
                       {&patch, format_json ? std::optional(std::move(*format_json)) : std::nullopt, "set"});
}

std::expected<RangeFormatOutcome, ComputeError> clear_format_for_ranges(EngineState& state, cell::SheetId sheet,
                                                                        std::span<const domain::SheetRange> ranges) {
  return format_ranges(state, sheet, ranges, {nullptr, std::nullopt, "clear"});
}

std::vector<TouchedCell> cells_in_rect(const doc::GridIndex& grid, std::uint32_t start_row, std::uint32_t end_row,
                                       std::uint32_t start_col, std::uint32_t end_col) {
  std::vector<TouchedCell> out;
  grid.cells().for_each([&](cell::CellId cell, doc::CellPosition at) {
    if (at.row >= start_row && at.row <= end_row && at.col >= start_col && at.col <= end_col)
      out.push_back({cell, at.row, at.col});
  });
  return out;
}

}  // namespace zem::core::store
