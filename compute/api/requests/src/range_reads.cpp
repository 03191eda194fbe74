#include "compute/api/requests/src/range_reads.hpp"

#include <cmath>
#include <optional>

#include "compute/api/requests/src/cell_position.hpp"
#include "compute/api/requests/src/formula_texts.hpp"
#include "compute/api/requests/src/json_text.hpp"
#include "compute/api/requests/src/range_walk.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::requests {
namespace {

// Errors travel as their display literal, in the value and in an empty display text alike.
value::CellValue errors_as_text(const value::CellValue& value) {
  if (const value::ErrorValue* error = value.as_error()) return value::CellValue::text(value::error_kind_literal(error->kind));
  return value;
}

// The display text, or when a format shows nothing, the value's plain text.
std::string shown_text(const WalkedCell& cell) {
  if (!cell.display_text.empty()) return cell.display_text;
  std::string out;
  if (const double* number = cell.value.as_number()) {
    if (std::isfinite(*number)) num::append_positional_double(out, *number, false);
  } else if (!cell.value.as_array()) {
    value::write_cell_literal(cell.value, out);
  }
  return out;
}

void push_cell_with_identity(std::string& out, const EngineState& state, SheetId sheet, const WalkedCell& cell) {
  std::string cell_id;
  if (cell.identity) {
    cell_id = doc::id_hex(cell.identity->value).view();
  } else if (auto hit = state.mirror.projections.projection_at(sheet, cell.row, cell.col)) {
    cell_id = doc::id_hex(hit->anchor.value).view();
  }
  if (out.size() > 1) out.push_back(',');
  out.push_back('{');
  append_key(out, "cellId");
  append_text(out, cell_id);
  out.push_back(',');
  append_position(out, cell.row, cell.col);
  out.push_back(',');
  append_key(out, "value");
  (void)json::append_json(out, errors_as_text(cell.value));
  if (cell.formula_text) {
    out.push_back(',');
    append_key(out, "formulaText");
    append_text(out, *cell.formula_text);
  }
  out.push_back(',');
  append_key(out, "displayString");
  append_text(out, shown_text(cell));
  out.push_back('}');
}

}  // namespace

std::string raw_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  if (auto cell = state.mirror.cell_id_at(sheet, row, col)) {
    if (const std::string* text = registered_formula(state, *cell)) return with_equals(*text);
  }
  return core::store::value_for_editing(state.mirror, *state.document.doc, state.document.roots.sheets, sheet, row,
                                        col);
}

std::string range_with_identity(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                                std::uint32_t end_row, std::uint32_t end_col) {
  std::string out = "[";
  walk_range_cells(state, sheet, start_row, start_col, end_row, end_col,
                   [&](WalkedCell&& cell) { push_cell_with_identity(out, state, sheet, cell); });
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
