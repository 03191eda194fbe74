// ROW, COLUMN, ROWS, COLUMNS, CELL, ISFORMULA, SHEETS, NOW and TODAY: answers
// about references as written, the workbook and the clock.

#include <chrono>

#include <fmt/format.h>

#include "compute/core/crates/compute-functions/src/call.hpp"
#include "compute/core/crates/compute-functions/src/helpers/calendar.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/src/eval/src/engine/builtin_call.hpp"
#include "compute/core/src/eval/src/engine/builtins.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::eval {

namespace {

using parser::node::SheetRef;

const CellValue kValueError = CellValue::error(CellErrorKind::Value);
const CellValue kRefError = CellValue::error(CellErrorKind::Ref);

const ASTNode& unwrap_sheet(const ASTNode& node) {
  if (const SheetRef* s = node.as<SheetRef>()) return *s->inner;
  return node;
}

// The two corners of a cell or range reference as written, or none for any
// other expression; a corner that cannot be located is #REF!.
using Corners = std::expected<std::pair<Located, Located>, CellValue>;

std::optional<Corners> corners(const EvalHead& head, const ASTNode& node) {
  if (const auto* c = node.as<parser::CellRefNode>()) {
    std::optional<Located> at = resolve_ref(head, c->reference);
    if (!at) return Corners(std::unexpected(kRefError));
    return Corners(std::pair{*at, *at});
  }
  if (const auto* r = node.as<parser::RangeRef>()) {
    std::optional<Located> a = resolve_ref(head, r->start);
    std::optional<Located> b = resolve_ref(head, r->end);
    if (!a || !b) return Corners(std::unexpected(kRefError));
    return Corners(std::pair{*a, *b});
  }
  return std::nullopt;
}

template <bool Row>
std::uint32_t index_of(const Located& at) {
  return Row ? at.row : at.col;
}

template <bool Row>
ValueResult eval_position(EvalContext& ctx, NodeArgs args) {
  const EvalHead& head = ctx.data.head();
  if (args.empty()) {
    std::optional<Located> here = resolve_cell_id(head, head.current_cell);
    if (!here) return kRefError;
    return CellValue::number(double(index_of<Row>(*here)) + 1);
  }
  const ASTNode& arg = unwrap_sheet(*args[0]);
  if (const auto* e = arg.as<parser::node::Error>()) return CellValue::error(e->kind);
  auto found = corners(head, arg);
  if (!found) return kValueError;
  if (!*found) return found->error();
  const std::uint32_t a = index_of<Row>((*found)->first);
  const std::uint32_t b = index_of<Row>((*found)->second);
  if (a == b) return CellValue::number(double(a) + 1);
  std::vector<CellValue> numbers;
  numbers.reserve(std::size_t(std::max(a, b) - std::min(a, b)) + 1);
  for (std::uint64_t i = std::min(a, b); i <= std::max(a, b); ++i) numbers.push_back(CellValue::number(double(i) + 1));
  if (Row) return CellValue::column(std::move(numbers));
  const std::size_t cols = numbers.size();
  return CellValue::array(std::move(numbers), cols);
}

template <bool Row>
ValueResult eval_extent(EvalContext& ctx, NodeArgs args) {
  const ASTNode& arg = unwrap_sheet(*args[0]);
  if (auto found = corners(ctx.data.head(), arg)) {
    if (!*found) return found->error();
    const std::uint32_t a = index_of<Row>((*found)->first);
    const std::uint32_t b = index_of<Row>((*found)->second);
    return CellValue::number(double(std::max(a, b) - std::min(a, b)) + 1);
  }
  const CellValue v = ZEM_TRY(evaluate_argument(ctx, arg));
  const SharedArray* a = v.as_array();
  if (a == nullptr) return CellValue::number(1);
  return CellValue::number(double(Row ? (*a)->rows() : (*a)->cols()));
}

ValueResult eval_cell(EvalContext& ctx, NodeArgs args) {
  const CellValue type = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (const value::ErrorValue* e = type.as_error()) return CellValue::error(e->kind);
  if (!type.as_text()) return kValueError;
  const std::string info = unicode::lower(**type.as_text());
  if (info != "row" && info != "col" && info != "address") {
    std::vector<CellValue> values = ZEM_TRY(evaluate_arguments(ctx, args));
    return fn::call_function_by_name("CELL", values);
  }
  if (args.size() < 2) return CellValue::error(CellErrorKind::Na);
  auto found = corners(ctx.data.head(), unwrap_sheet(*args[1]));
  if (!found) return kValueError;
  if (!*found) return found->error();
  const Located& at = (*found)->first;
  if (info == "row") return CellValue::number(double(at.row) + 1);
  if (info == "col") return CellValue::number(double(at.col) + 1);
  return CellValue::text(fmt::format("${}${}", fn::column_letters(at.col), std::uint64_t(at.row) + 1));
}

ValueResult eval_isformula(EvalContext& ctx, NodeArgs args) {
  const SheetRef* qualified = args[0]->as<SheetRef>();
  const auto* ref = unwrap_sheet(*args[0]).as<parser::CellRefNode>();
  if (ref == nullptr) return kValueError;
  std::optional<Located> at = resolve_ref(ctx.data.head(), ref->reference);
  if (!at) return kRefError;
  if (qualified != nullptr && std::holds_alternative<parser::Positional>(ref->reference)) at->sheet = qualified->sheet;
  return CellValue::boolean(mirror::is_formula_cell(ctx.data.mirror(), at->sheet, at->row, at->col));
}

ValueResult eval_sheets(EvalContext& ctx, NodeArgs args) {
  if (args.empty()) return CellValue::number(double(ctx.data.mirror().sheet_count()));
  const CellValue v = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (const value::ErrorValue* e = v.as_error()) return CellValue::error(e->kind);
  return CellValue::number(1);
}

double now_serial() { return clock_serial(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())); }

ValueResult eval_now(EvalContext&, NodeArgs) { return CellValue::number(now_serial()); }
ValueResult eval_today(EvalContext&, NodeArgs) { return CellValue::number(std::floor(now_serial())); }

}  // namespace

double clock_serial(std::chrono::sys_seconds utc) {
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(utc);
  const double seconds = double((utc - day).count());
  return value::date_to_serial(std::chrono::year_month_day{day}) + seconds / 86400;
}

std::span<const BuiltinBodyEntry> reference_builtin_bodies() {
  static constexpr BuiltinBodyEntry kBodies[] = {
      {"ROW", eval_position<true>},    {"COLUMN", eval_position<false>}, {"ROWS", eval_extent<true>},
      {"COLUMNS", eval_extent<false>}, {"CELL", eval_cell},              {"ISFORMULA", eval_isformula},
      {"SHEETS", eval_sheets},         {"NOW", eval_now},                {"TODAY", eval_today},
  };
  return kBodies;
}

}  // namespace zem::core::eval
