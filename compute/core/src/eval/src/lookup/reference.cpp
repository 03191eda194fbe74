#include "compute/core/src/eval/src/lookup/reference.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/lookup/index_function.hpp"
#include "compute/core/src/eval/src/lookup/offset.hpp"

namespace zem::core::eval {

namespace {

using namespace parser::node;

ComputeError eval_error(std::string message) { return ComputeError{ComputeError::Kind::Eval, std::move(message)}; }

ReferenceArea span(SheetId sheet, const Located& a, const Located& b) {
  return ReferenceArea{sheet, std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row),
                       std::max(a.col, b.col)};
}

}  // namespace

std::int64_t whole_i64(double x) {
  if (std::isnan(x)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (x <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(x);
}

std::uint64_t whole_u64(double x) {
  if (std::isnan(x) || x <= 0) return 0;
  if (x >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return std::uint64_t(x);
}

BaseReference base_reference(const EvalHead& head, const ASTNode& node) {
  const ASTNode* n = &node;
  if (const SheetRef* s = n->as<SheetRef>()) n = s->inner.get();
  using Fault = BaseReference::Fault;
  if (const auto* c = n->as<parser::CellRefNode>()) {
    std::optional<Located> at = resolve_ref(head, c->reference);
    if (!at) return {Fault::CannotResolveBase};
    return {Fault::None, span(at->sheet, *at, *at)};
  }
  if (const auto* r = n->as<parser::RangeRef>()) {
    std::optional<Located> a = resolve_ref(head, r->start);
    if (!a) return {Fault::CannotResolveStart};
    std::optional<Located> b = resolve_ref(head, r->end);
    if (!b) return {Fault::CannotResolveEnd};
    if (a->sheet != b->sheet) return {Fault::CrossSheet};
    return {Fault::None, span(a->sheet, *a, *b)};
  }
  return {Fault::NotReference};
}

std::optional<ReferenceArea> written_range(const EvalHead& head, const ASTNode& node) {
  const ASTNode* n = &node;
  if (const Paren* p = n->as<Paren>()) n = p->inner.get();
  else if (const SheetRef* s = n->as<SheetRef>()) n = s->inner.get();
  const auto* r = n->as<parser::RangeRef>();
  if (r == nullptr) return std::nullopt;
  std::optional<Located> a = resolve_ref(head, r->start), b = resolve_ref(head, r->end);
  if (!a || !b || a->sheet != b->sheet) return std::nullopt;
  return span(a->sheet, *a, *b);
}

CellValue read_cell(EvalContext& ctx, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  return ctx.data.get_cell_value(parser::Positional{sheet, row, col});
}

CellValue read_area(EvalContext& ctx, const ReferenceArea& area) {
  RangeResult r = ctx.data.get_range_values(parser::Positional{area.sheet, area.r1, area.c1},
                                            parser::Positional{area.sheet, area.r2, area.c2}, RangeType::CellRange);
  if (!r) return CellValue::error(r.error());
  return CellValue::from_array(std::move(*r));
}

std::expected<ReferenceArea, ComputeError> resolve_reference(EvalContext& ctx, const ASTNode& node) {
  ZEM_TRY(check_eval_budget(ctx));
  const EvalHead& head = ctx.data.head();
  auto locate = [&](const RefTarget& t, const char* failure) -> std::expected<Located, ComputeError> {
    std::optional<Located> at = resolve_ref(head, t);
    if (!at) return std::unexpected(eval_error(failure));
    return *at;
  };
  switch (node.kind()) {
    case ASTNode::Kind::CellReference: {
      Located at = ZEM_TRY(locate(node.as<parser::CellRefNode>()->reference, "RangeOp: cannot resolve cell reference"));
      return span(at.sheet, at, at);
    }
    case ASTNode::Kind::Range: {
      const parser::RangeRef& r = *node.as<parser::RangeRef>();
      Located a = ZEM_TRY(locate(r.start, "RangeOp: cannot resolve range start"));
      Located b = ZEM_TRY(locate(r.end, "RangeOp: cannot resolve range end"));
      return span(a.sheet, a, b);
    }
    case ASTNode::Kind::SheetRef:
      return resolve_reference(ctx, *node.as<SheetRef>()->inner);
    case ASTNode::Kind::UnresolvedSheetRef: {
      const UnresolvedSheetRef& s = *node.as<UnresolvedSheetRef>();
      std::optional<SheetId> sheet = head.mirror->sheet_id_by_name(s.sheet_name);
      if (!sheet) return std::unexpected(eval_error(fmt::format("RangeOp: unknown sheet '{}'", s.sheet_name)));
      ASTNode bound = bind_to_sheet(*s.inner, *sheet);
      return resolve_reference(ctx, bound);
    }
    case ASTNode::Kind::Paren:
      return resolve_reference(ctx, *node.as<Paren>()->inner);
    case ASTNode::Kind::Function: {
      const Function& f = *node.as<Function>();
      std::string_view name = f.name.text();
      if (name == "OFFSET") return offset_reference(ctx, f.args);
      if (name == "INDEX") return index_reference(ctx, f.args);
      return std::unexpected(eval_error(fmt::format("RangeOp: function '{}' cannot produce a reference", name)));
    }
    default:
      return std::unexpected(eval_error("RangeOp: expression cannot produce a reference"));
  }
}

}  // namespace zem::core::eval
