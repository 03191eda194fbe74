#include "compute/api/requests/src/value_reads.hpp"

#include <fmt/format.h>

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"

namespace zem::requests {
namespace {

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
  return core::store::cell_display_text(state, state.render, *value, sheet, row, col);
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
