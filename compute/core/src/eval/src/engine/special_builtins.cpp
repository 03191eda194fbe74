// SINGLE, ANCHORARRAY and ISOMITTED: built-ins that look at the form of their
// argument expression, not only at its value.

#include "compute/core/src/eval/src/engine/builtins.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/tables.hpp"

namespace zem::core::eval {

namespace {

using parser::node::SheetRef;

const CellValue kValueError = CellValue::error(CellErrorKind::Value);

ComputeError eval_error(std::string text) { return ComputeError{ComputeError::Kind::Eval, std::move(text)}; }

const ASTNode& unwrap_sheet(const ASTNode& node) {
  if (const SheetRef* s = node.as<SheetRef>()) return *s->inner;
  return node;
}

ValueResult single_of_range(EvalContext& ctx, const parser::RangeRef& r, const Located& here) {
  const EvalHead& head = ctx.data.head();
  std::optional<Located> a = resolve_ref(head, r.start);
  if (!a) return std::unexpected(eval_error("SINGLE: cannot resolve range start"));
  std::optional<Located> b = resolve_ref(head, r.end);
  if (!b) return std::unexpected(eval_error("SINGLE: cannot resolve range end"));
  if (a->sheet != b->sheet) return CellValue::error(CellErrorKind::Ref);
  if (a->row == b->row && a->col == b->col) return ctx.data.get_cell_value(r.start);
  const std::uint32_t r1 = std::min(a->row, b->row), r2 = std::max(a->row, b->row);
  const std::uint32_t c1 = std::min(a->col, b->col), c2 = std::max(a->col, b->col);
  auto cell = [&](std::uint32_t row, std::uint32_t col) {
    return ctx.data.get_cell_value(parser::Positional{a->sheet, row, col});
  };
  const bool columns = r.range_type == RangeType::ColumnRange;
  const bool rows = r.range_type == RangeType::RowRange;
  if (c1 == c2) {
    if (columns || (r1 <= here.row && here.row <= r2)) return cell(here.row, c1);
    return kValueError;
  }
  if (columns) return cell(here.row, c1);
  if (r1 == r2 || rows) {
    if (!rows && (here.col < c1 || here.col > c2)) return kValueError;
    return cell(r1, here.col);
  }
  return kValueError;
}

ValueResult single_of_table(EvalContext& ctx, const parser::StructuredRef& ref, const Located& here) {
  const EvalHead& head = ctx.data.head();
  std::optional<ResolvedTableRef> resolved = resolve_structured_ref_in_context(head.current_cell, *head.mirror, ref);
  if (!resolved || resolved->areas.empty()) return kValueError;
  std::vector<std::vector<CellValue>> rows = structured_ref_rows(ctx.data, resolved->areas, resolved->sheet);
  if (rows.empty()) return kValueError;
  if (rows.size() == 1 && rows[0].size() == 1) return std::move(rows[0][0]);
  const bool one_per_row = std::ranges::all_of(rows, [](const auto& r) { return r.size() == 1; });
  if (rows.size() > 1 && one_per_row) {
    std::uint32_t data_start = 0;
    if (const mirror::TableRecord* t = find_table_by_name(*head.mirror, ref.table_name)) {
      data_start = t->range.startRow + (t->hasHeaderRow ? 1 : 0);
    }
    const std::size_t index = here.row < data_start ? 0 : here.row - data_start;
    if (index < rows.size()) return std::move(rows[index][0]);
    return kValueError;
  }
  if (rows.size() == 1 && here.col < rows[0].size()) return std::move(rows[0][here.col]);
  return kValueError;
}

// Implicit intersection of an array with the formula cell's row or column, as
// if the array began in the sheet's first row and column.
CellValue single_of_value(const CellValue& v, const Located& here) {
  const SharedArray* a = v.as_array();
  if (a == nullptr) return v;
  const CellArray& array = **a;
  const std::size_t cols = array.cols();
  if (cols == 0) return kValueError;
  const std::size_t rows = array.data().size() / cols;
  if (rows == 1 && cols == 1) return array.data()[0];
  if (cols == 1) return here.row < rows ? array.data()[here.row] : kValueError;
  if (rows == 1) return here.col < cols ? array.data()[here.col] : kValueError;
  return kValueError;
}

ValueResult eval_single(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 1) return kValueError;
  std::optional<Located> here = resolve_cell_id(ctx.data.head(), ctx.data.head().current_cell);
  if (!here) return kValueError;
  const ASTNode& arg = unwrap_sheet(*args[0]);
  if (const auto* c = arg.as<parser::CellRefNode>()) return ctx.data.get_cell_value(c->reference);
  if (const auto* r = arg.as<parser::RangeRef>()) return single_of_range(ctx, *r, *here);
  if (const auto* s = arg.as<parser::StructuredRef>()) return single_of_table(ctx, *s, *here);
  return single_of_value(ZEM_TRY(evaluate_argument(ctx, arg)), *here);
}

ValueResult eval_anchorarray(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 1) return kValueError;
  const auto* ref = unwrap_sheet(*args[0]).as<parser::CellRefNode>();
  if (ref == nullptr) return kValueError;
  std::optional<CellId> anchor;
  if (const auto* p = std::get_if<parser::Positional>(&ref->reference)) {
    anchor = ctx.data.mirror().cell_id_at(p->sheet, p->row, p->col);
  } else {
    anchor = std::get<parser::Resolved>(ref->reference).id;
  }
  if (!anchor) return kValueError;
  std::optional<CellValue> value = ctx.data.get_anchor_value(*anchor);
  if (!value) return kValueError;
  return std::move(*value);
}

ValueResult eval_isomitted(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 1) return kValueError;
  if (args[0]->kind() == ASTNode::Kind::Omitted) return CellValue::boolean(true);
  ZEM_TRY(evaluate_with_limits(ctx, *args[0]));
  return CellValue::boolean(false);
}

}  // namespace

std::span<const BuiltinBodyEntry> special_builtin_bodies() {
  static constexpr BuiltinBodyEntry kBodies[] = {
      {"SINGLE", eval_single},
      {"ANCHORARRAY", eval_anchorarray},
      {"ISOMITTED", eval_isomitted},
  };
  return kBodies;
}

}  // namespace zem::core::eval
