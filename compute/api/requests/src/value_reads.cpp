#include "compute/api/requests/src/value_reads.hpp"

#include <fmt/format.h>

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "compute/core/src/storage/src/formats/table_style_layer.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::requests {
namespace {

const doc::GridIndex* cached_index(const EngineState& state, SheetId sheet) {
  auto found = state.grid_indexes.find(sheet);
  return found == state.grid_indexes.end() ? nullptr : &found->second;
}

bool is_general(const std::optional<std::string>& code) { return !code || *code == "General"; }

// The number format that shows the cell: its effective format's, or for a
// cell left at General, the one its formula's references lend it.
std::string display_format_code(const EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const auto& doc = *state.document.doc;
  const auto& roots = state.document.roots;
  auto table_style = [&state](SheetId s, std::uint32_t r, std::uint32_t c) {
    return core::store::table_style_at(state.mirror.tables, s, r, c);
  };
  const doc::GridIndex* grid = cached_index(state, sheet);
  const auto cell = state.mirror.cell_id_at(sheet, row, col);
  const std::optional<domain::CellFormat> table_layer = table_style(sheet, row, col);
  const domain::CellFormat format =
      cell ? core::store::resolve_cell_format(doc, roots, sheet, doc::id_hex(cell->value), row, col, table_layer, grid)
           : core::store::resolve_cell_format_explicit(doc, roots, sheet, row, col, table_layer, {}, grid);
  std::optional<std::string> code = format.numberFormat;
  if (cell && is_general(code)) {
    auto grids = [&state](SheetId s) { return cached_index(state, s); };
    if (auto lent = core::store::resolve_display_format(*cell, state.mirror, doc, roots, table_style, grids))
      code = std::move(lent);
  }
  return code.value_or("General");
}

value::CellValue first_element_or_zero(const value::CellValue& result) {
  if (result.is_null()) return value::CellValue::number(0);
  const value::SharedArray* array = result.as_array();
  if (!array) return result;
  const value::CellArray& values = **array;
  if (values.cols() == 0 || values.rows() == 0) return value::CellValue::number(0);
  return values.data().front();
}

}  // namespace

std::string display_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const value::CellValue* value = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  if (!value) return {};
  const std::string code = display_format_code(state, sheet, row, col);
  return formats::format_value(*value, code, formats::english_date_names()).text;
}

std::string effective_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const value::CellValue* value = core::mirror::cell_value_at(state.mirror, sheet, row, col);
  if (!value) return "null";
  std::string out;
  append_typed_value(out, *value);
  return out;
}

std::expected<value::CellValue, ComputeError> evaluate_expression(EngineState& state, SheetId sheet,
                                                                  std::string expression) {
  const std::string_view trimmed = value::trim_unicode_space_start(expression);
  const std::string formula = !trimmed.empty() && trimmed.front() == '=' ? expression : "=" + expression;
  const core::scheduler::RegistrationParseContext resolver(state.mirror, sheet);
  auto parsed = parser::parse_formula(formula, &resolver);
  if (!parsed) {
    return std::unexpected(ComputeError{
        ComputeError::Kind::Eval,
        fmt::format("Failed to parse expression: Parse error at position {}: {}", parsed.error().span.start,
                    parser::formula_parse_error_text(parsed.error().error))});
  }
  const cell::CellId context_cell = state.mirror.cell_id_at(sheet, 0, 0).value_or(cell::CellId(0));
  core::eval::MirrorContext context(core::eval::EvalHead{context_cell, sheet, &state.mirror});
  auto result = core::eval::sync_block_on(context, parsed->expr);
  if (!result) {
    return std::unexpected(
        ComputeError{ComputeError::Kind::Eval, "Expression evaluation failed: " + display(result.error())});
  }
  return first_element_or_zero(*result);
}

}  // namespace zem::requests
