#include "compute/api/requests/src/cell_values.hpp"

#include <optional>

#include "compute/api/requests/src/formula_texts.hpp"
#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::requests {
namespace {

std::string editing_text(const EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  return core::store::value_for_editing(state.mirror, *state.document.doc, state.document.roots.sheets, sheet, row,
                                        col);
}

}  // namespace

value::CellValue cell_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const value::CellValue* value = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  return value ? *value : value::CellValue();
}

std::string raw_cell_data(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col,
                          bool include_formula) {
  const auto cell = state.mirror.cell_id_at(sheet, row, col);
  std::optional<std::string> formula;
  if (include_formula && cell) formula = formula_text(state, *cell);
  const value::CellValue* value = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  if (!value && !formula) return "null";
  std::string out = "{";
  append_key(out, "raw");
  (void)json::append_json(out, formula || !value ? value::CellValue() : *value);
  if (formula) {
    out.push_back(',');
    append_key(out, "formula");
    append_text(out, *formula);
    if (value) {
      out.push_back(',');
      append_key(out, "computed");
      (void)json::append_json(out, *value);
    }
  }
  out.push_back('}');
  return out;
}

std::string cell_info(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const value::CellValue* held = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  const value::CellValue value = held ? *held : value::CellValue();
  const auto cell = state.mirror.cell_id_at(sheet, row, col);
  std::optional<std::string> formula;
  if (const std::string* text = cell ? registered_formula(state, *cell) : nullptr) {
    formula = with_equals(*text);
  } else if (std::string editor = editing_text(state, sheet, row, col); editor.starts_with('=')) {
    formula = std::move(editor);
  }
  if (value.is_null() && !formula) return "null";
  const domain::CellFormat format =
      core::store::resolved_cell_format(state, sheet, cell.value_or(cell::CellId(0)), row, col);
  std::string formatted;
  if (!value.is_null()) {
    domain::CellFormat shown = format;
    if (cell) core::store::borrow_number_format(state, *cell, shown);
    formatted = core::store::shown_text(value, shown, *state.render.culture);
  }
  std::string out = "{";
  append_key(out, "value");
  (void)json::append_json(out, value);
  out.push_back(',');
  append_key(out, "formula");
  if (formula) {
    append_text(out, *formula);
  } else {
    out.append("null");
  }
  out.push_back(',');
  append_key(out, "format");
  (void)json::append_json(out, format);
  out.push_back(',');
  append_key(out, "formatted");
  append_text(out, formatted);
  out.push_back('}');
  return out;
}

std::string value_for_editing(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  return editing_text(state, sheet, row, col);
}

std::string formula(EngineState& state, cell::CellId cell) {
  const std::string* text = registered_formula(state, cell);
  if (!text) return "null";
  std::string out;
  append_text(out, *text);
  return out;
}

}  // namespace zem::requests
