#include "compute/core/src/eval/src/engine/evaluator.hpp"

#include <fmt/format.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/eval/src/engine/builtin_call.hpp"
#include "compute/core/src/eval/src/lookup/reference.hpp"
#include "compute/core/src/eval/src/engine/names.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/eval/src/scans.hpp"
#include "compute/core/src/eval/src/tables.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::core::eval {

namespace {

using namespace parser::node;

constexpr std::string_view kNotAvailable = " is not available yet";

ComputeError eval_error(std::string message) { return ComputeError{ComputeError::Kind::Eval, std::move(message)}; }

const CellValue kLambdaAsValue = CellValue::error(CellErrorKind::Calc);

CellValue plain(EvalValue&& v) { return v.is_lambda() ? kLambdaAsValue : std::move(v.value); }

CellValue range_value(RangeResult r) {
  if (!r) return CellValue::error(r.error());
  return CellValue::from_array(std::move(*r));
}

void rebind(ASTNode& node, SheetId sheet) {
  std::vector<ASTNode*> stack{&node};
  auto bind = [&](RefTarget& t) {
    if (auto* p = std::get_if<parser::Positional>(&t)) p->sheet = sheet;
  };
  while (!stack.empty()) {
    ASTNode* n = stack.back();
    stack.pop_back();
    if (auto* c = n->as<parser::CellRefNode>()) bind(c->reference);
    if (auto* r = n->as<parser::RangeRef>()) bind(r->start), bind(r->end);
    std::vector<const ASTNode*> children;
    collect_children(*n, children);
    for (const ASTNode* child : children) stack.push_back(const_cast<ASTNode*>(child));
  }
}

[[gnu::noinline]] EvalResult eval_function(EvalContext& ctx, const Function& f) {
  std::string_view name = f.name.text();
  if (name == "LET" || name == "LAMBDA") return std::unexpected(not_available(fmt::format("{}", name)));
  return ZEM_TRY(call_builtin(ctx, name, f.args));
}

[[gnu::noinline]] EvalResult eval_structured(EvalContext& ctx, const parser::StructuredRef& ref) {
  const EvalHead& head = ctx.data.head();
  std::optional<ResolvedTableRef> resolved = resolve_structured_ref_in_context(head.current_cell, *head.mirror, ref);
  if (!resolved) return CellValue::error(CellErrorKind::Ref);
  std::vector<std::vector<CellValue>> rows = structured_ref_rows(ctx.data, resolved->areas, resolved->sheet);
  bool this_row = std::ranges::any_of(ref.specifiers, [](const parser::StructuredSpecifier& s) {
    return std::holds_alternative<parser::table_part::ThisRow>(s) ||
           (std::holds_alternative<parser::SpecialItem>(s) && std::get<parser::SpecialItem>(s) == parser::SpecialItem::ThisRow);
  });
  if (this_row && rows.size() == 1 && rows[0].size() == 1) return std::move(rows[0][0]);
  return rows_to_array(std::move(rows));
}

[[gnu::noinline]] EvalResult eval_range_op(EvalContext& ctx, const RangeOp& op) {
  auto operand = [&](const ASTNode& n) -> std::expected<std::optional<RangeKey>, ComputeError> {
    std::expected<ReferenceArea, ComputeError> r = resolve_reference(ctx, n);
    if (r) return *r;
    if (r.error().kind == ComputeError::Kind::Eval && !is_not_available(r.error())) return std::nullopt;
    return std::unexpected(std::move(r.error()));
  };
  std::optional<RangeKey> a = ZEM_TRY(operand(*op.start));
  if (!a) return CellValue::error(CellErrorKind::Value);
  std::optional<RangeKey> b = ZEM_TRY(operand(*op.end));
  if (!b) return CellValue::error(CellErrorKind::Value);
  if (a->sheet != b->sheet) return CellValue::error(CellErrorKind::Ref);
  RangeKey box{a->sheet, std::min({a->r1, a->r2, b->r1, b->r2}),
                std::min({a->c1, a->c2, b->c1, b->c2}),
                std::max({a->r1, a->r2, b->r1, b->r2}),
                std::max({a->c1, a->c2, b->c1, b->c2})};
  parser::Positional start{box.sheet, box.r1, box.c1};
  if (rect_rows(box) == 1 && rect_cols(box) == 1) return ctx.data.get_cell_value(start);
  parser::Positional end{box.sheet, box.r2, box.c2};
  return range_value(ctx.data.get_range_values(start, end, RangeType::CellRange));
}

// An operand's value. Literals and cell references, the usual operands, are
// counted and depth-checked as every node is, without the general road.
ValueResult evaluate_operand(EvalContext& ctx, const ASTNode& node) {
  if (ctx.memo == nullptr && ctx.scopes.empty()) {
    const double* literal = node.kind() == ASTNode::Kind::Number ? &node.as<Number>()->value : nullptr;
    const parser::CellRefNode* ref = node.as<parser::CellRefNode>();
    if (literal != nullptr || ref != nullptr) {
      ZEM_TRY(check_eval_budget(ctx));
      if (ctx.depth + 1 > max_eval_depth) return std::unexpected(ComputeError{ComputeError::Kind::DepthLimit});
      return literal != nullptr ? number_result(*literal) : ctx.data.get_cell_value(ref->reference);
    }
  }
  EvalResult r = evaluate_with_limits(ctx, node);
  if (!r) return std::unexpected(std::move(r.error()));
  return plain(std::move(*r));
}

// A local name that a cell reference spells (x1 bound by LET).
[[gnu::noinline]] const EvalValue* bound_reference(const EvalContext& ctx, const RefTarget& target) {
  return find_binding(ctx, reference_binding_name(target), true);
}

[[gnu::noinline]] EvalResult eval_identifier(EvalContext& ctx, std::string_view name) {
  if (const EvalValue* v = find_binding(ctx, name, false)) return *v;
  return eval_identifier_name(ctx, name);
}

[[gnu::noinline]] EvalResult eval_unresolved_sheet(EvalContext& ctx, const UnresolvedSheetRef& s) {
  std::optional<SheetId> sheet = ctx.data.mirror().sheet_id_by_name(s.sheet_name);
  if (!sheet) return make_error_value(CellErrorKind::Ref, fmt::format("Sheet '{}' not found", s.sheet_name));
  if (const Identifier* id = s.inner->as<Identifier>()) return eval_sheet_qualified_name(ctx, *sheet, id->name);
  ASTNode bound = bind_to_sheet(*s.inner, *sheet);
  return evaluate_with_limits(ctx, bound);
}

[[gnu::noinline]] EvalResult eval_array(EvalContext& ctx, const Array& a) {
  std::size_t width = a.rows.empty() ? 0 : a.rows.front().size();
  std::vector<CellValue> values;
  for (const parser::NodeList& row : a.rows) {
    // Rows of unequal length cannot form one array.
    if (row.size() != width) return CellValue::error(CellErrorKind::Value);
    for (const parser::NodePtr& e : row) values.push_back(plain(ZEM_TRY(evaluate_with_limits(ctx, *e))));
  }
  return CellValue::array(std::move(values), width);
}

[[gnu::noinline]] EvalResult eval_union(EvalContext& ctx, const Union& u) {
  std::vector<CellValue> values;
  for (const parser::NodePtr& m : u.ranges) {
    CellValue v = plain(ZEM_TRY(evaluate_with_limits(ctx, *m)));
    const SharedArray* a = v.as_array();
    if (values.size() + (a != nullptr ? (*a)->data().size() : 1) > max_array_cells) {
      return CellValue::error(CellErrorKind::Num);
    }
    if (a != nullptr) {
      values.insert(values.end(), (*a)->data().begin(), (*a)->data().end());
    } else {
      values.push_back(std::move(v));
    }
  }
  return CellValue::column(std::move(values));
}

// Node evaluation by kind; children go back through evaluate_with_limits.
EvalResult eval_kind(EvalContext& ctx, const ASTNode& node) {
  switch (node.kind()) {
    case ASTNode::Kind::Number: {
      double x = node.as<Number>()->value;
      return number_result(x);
    }
    case ASTNode::Kind::Text:
      return CellValue::text(node.as<Text>()->value);
    case ASTNode::Kind::Boolean:
      return CellValue::boolean(node.as<Boolean>()->value);
    case ASTNode::Kind::Error:
      return CellValue::error(node.as<Error>()->kind);
    case ASTNode::Kind::CellReference: {
      const parser::CellRefNode& ref = *node.as<parser::CellRefNode>();
      if (!ctx.scopes.empty()) {
        if (const EvalValue* v = bound_reference(ctx, ref.reference)) return *v;
      }
      return ctx.data.get_cell_value(ref.reference);
    }
    case ASTNode::Kind::Range: {
      const parser::RangeRef& r = *node.as<parser::RangeRef>();
      return range_value(ctx.data.get_range_values(r.start, r.end, r.range_type));
    }
    case ASTNode::Kind::SheetRef: {
      const SheetRef& s = *node.as<SheetRef>();
      if (const Identifier* id = s.inner->as<Identifier>()) return eval_sheet_qualified_name(ctx, s.sheet, id->name);
      return evaluate_with_limits(ctx, *s.inner);
    }
    case ASTNode::Kind::UnresolvedSheetRef:
      return eval_unresolved_sheet(ctx, *node.as<UnresolvedSheetRef>());
    case ASTNode::Kind::StructuredRef:
      return eval_structured(ctx, *node.as<parser::StructuredRef>());
    case ASTNode::Kind::BinaryOp: {
      const BinaryOp& b = *node.as<BinaryOp>();
      CellValue left = ZEM_TRY(evaluate_operand(ctx, *b.left));
      CellValue right = ZEM_TRY(evaluate_operand(ctx, *b.right));
      return binary_op(b.op, left, right);
    }
    case ASTNode::Kind::UnaryOp: {
      const UnaryOp& u = *node.as<UnaryOp>();
      return unary_op(u.op, ZEM_TRY(evaluate_operand(ctx, *u.operand)));
    }
    case ASTNode::Kind::Function:
      return eval_function(ctx, *node.as<Function>());
    case ASTNode::Kind::Paren:
      return evaluate_with_limits(ctx, *node.as<Paren>()->inner);
    case ASTNode::Kind::Identifier:
      return eval_identifier(ctx, node.as<Identifier>()->name);
    case ASTNode::Kind::Array:
      return eval_array(ctx, *node.as<Array>());
    case ASTNode::Kind::CallExpression:
      return std::unexpected(not_available("calling a function value"));
    case ASTNode::Kind::Omitted:
      return CellValue();
    case ASTNode::Kind::RangeOp:
      return eval_range_op(ctx, *node.as<RangeOp>());
    case ASTNode::Kind::Union:
      return eval_union(ctx, *node.as<Union>());
  }
  return CellValue();
}

EvalResult eval_node(EvalContext& ctx, const ASTNode& node) {
  if (ctx.memo != nullptr && !ctx.memo->values.empty()) {
    if (const auto* hit = ctx.memo->values.find(&node)) return hit->value;
  }
  std::optional<std::uint64_t> key;
  if (node.kind() == ASTNode::Kind::Function && is_stable_call(node)) {
    key = structural_hash(node);
    if (std::optional<CellValue> hit = subexpr_lookup(*key, node)) return std::move(*hit);
  }
  EvalResult result = eval_kind(ctx, node);
  if (!result) return result;
  if (ctx.memo != nullptr && !ctx.memo->nodes.empty() && ctx.memo->nodes.contains(&node)) {
    ctx.memo->values[&node] = *result;
  }
  if (key && !result->is_lambda() && result->value.as_array() != nullptr) subexpr_store(*key, node, result->value);
  return result;
}

}  // namespace

const EvalValue* find_binding(const EvalContext& ctx, std::string_view name, bool ignore_case) {
  for (auto scope = ctx.scopes.rbegin(); scope != ctx.scopes.rend(); ++scope) {
    for (auto b = scope->bindings.rbegin(); b != scope->bindings.rend(); ++b) {
      if (ignore_case ? text::equals_ignoring_ascii_case(b->first, name) : b->first == name) return &b->second;
    }
  }
  return nullptr;
}

ComputeError not_available(std::string_view what) { return eval_error(fmt::format("{}{}", what, kNotAvailable)); }

bool is_not_available(const ComputeError& error) {
  return error.kind == ComputeError::Kind::Eval && error.text.ends_with(kNotAvailable);
}

CellValue make_error_value(CellErrorKind kind, std::string_view message) { return CellValue::error(kind, message); }

std::expected<void, ComputeError> check_eval_budget(EvalContext& ctx) {
  if (++ctx.eval_count > max_node_evaluations) {
    ctx.eval_count = max_node_evaluations + 1;
    return std::unexpected(ComputeError{ComputeError::Kind::OperationLimit});
  }
  if (ctx.deadline && ctx.eval_count % 1024 == 0 && std::chrono::steady_clock::now() > *ctx.deadline) {
    return std::unexpected(ComputeError{ComputeError::Kind::DeadlineExceeded});
  }
  return {};
}

EvalResult evaluate_with_limits(EvalContext& ctx, const ASTNode& node) {
  ZEM_TRY(check_eval_budget(ctx));
  if (++ctx.depth > max_eval_depth) {
    --ctx.depth;
    return std::unexpected(ComputeError{ComputeError::Kind::DepthLimit});
  }
  EvalResult result = eval_node(ctx, node);
  --ctx.depth;
  return result;
}

ValueResult sync_block_on(EvalDataAccess& data, const ASTNode& root) {
  EvalContext ctx(data);
  return plain(ZEM_TRY(evaluate_with_limits(ctx, root)));
}

ValueResult evaluate_argument(EvalContext& ctx, const ASTNode& node) {
  return plain(ZEM_TRY(evaluate_with_limits(ctx, node)));
}

ASTNode bind_to_sheet(const ASTNode& node, SheetId sheet) {
  ASTNode copy = node;
  rebind(copy, sheet);
  return copy;
}

}  // namespace zem::core::eval
