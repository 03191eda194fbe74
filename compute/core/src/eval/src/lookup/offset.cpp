#include "compute/core/src/eval/src/lookup/offset.hpp"

#include <limits>

#include <fmt/format.h>

#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"

namespace zem::core::eval {

namespace {

// Why an OFFSET names no rectangle; `arg` names the argument at fault.
// `Failed` passes an argument's evaluation failure on.
struct OffsetFault {
  enum class What : std::uint8_t {
    Failed, Arity, NotReference, CrossSheet, CannotResolveBase, CannotResolveStart, CannotResolveEnd,
    ErrorIn, NotNumeric, Zero, OutOfBounds,
  };
  What what;
  const char* arg = "";
  CellErrorKind kind = CellErrorKind::Ref;
  std::optional<ComputeError> failure;
};

using OffsetTarget = std::expected<ReferenceArea, OffsetFault>;

// One numeric argument as a whole number, or the fault it shows.
std::expected<std::int64_t, OffsetFault> whole_arg(EvalContext& ctx, const ASTNode& node, const char* arg) {
  using What = OffsetFault::What;
  ValueResult v = evaluate_argument(ctx, node);
  if (!v) return std::unexpected(OffsetFault{What::Failed, arg, CellErrorKind::Ref, std::move(v.error())});
  if (const value::ErrorValue* e = v->as_error()) return std::unexpected(OffsetFault{What::ErrorIn, arg, e->kind});
  std::expected<double, CellErrorKind> x = value::to_number(*v);
  if (!x) return std::unexpected(OffsetFault{What::NotNumeric, arg, x.error()});
  return whole_i64(*x);
}

// The span [from, from + extent) or, for a negative extent, (from + extent, from];
// none when it leaves the 32-bit positions (a wrapped position would name
// another cell).
std::optional<std::pair<std::uint32_t, std::uint32_t>> place(std::uint32_t start, std::int64_t move,
                                                             std::int64_t extent) {
  const __int128 from = __int128(start) + move;
  const __int128 a = extent > 0 ? from : from + extent + 1;
  const __int128 b = extent > 0 ? from + extent - 1 : from;
  constexpr __int128 kLast = std::numeric_limits<std::uint32_t>::max();
  if (a < 0 || b < 0 || a > kLast || b > kLast) return std::nullopt;
  return std::pair{std::uint32_t(a), std::uint32_t(b)};
}

OffsetTarget offset_target(EvalContext& ctx, NodeArgs args) {
  using What = OffsetFault::What;
  auto fault = [](What w, const char* arg = "") -> OffsetTarget { return std::unexpected(OffsetFault{w, arg}); };
  if (args.size() < 3 || args.size() > 5) return fault(What::Arity);
  BaseReference base = base_reference(ctx.data.head(), *args[0]);
  switch (base.fault) {
    case BaseReference::Fault::None: break;
    case BaseReference::Fault::NotReference: return fault(What::NotReference);
    case BaseReference::Fault::CrossSheet: return fault(What::CrossSheet);
    case BaseReference::Fault::CannotResolveBase: return fault(What::CannotResolveBase);
    case BaseReference::Fault::CannotResolveStart: return fault(What::CannotResolveStart);
    case BaseReference::Fault::CannotResolveEnd: return fault(What::CannotResolveEnd);
  }
  const ReferenceArea& b = base.area;
  std::int64_t amounts[4] = {0, 0, std::int64_t(b.r2) - b.r1 + 1, std::int64_t(b.c2) - b.c1 + 1};
  static constexpr const char* kNames[4] = {"rows", "cols", "height", "width"};
  for (std::size_t i = 0; i < 4; ++i) {
    const bool given = i < 2 || (i + 1 < args.size() && args[i + 1]->kind() != ASTNode::Kind::Omitted);
    if (!given) continue;
    std::expected<std::int64_t, OffsetFault> n = whole_arg(ctx, *args[i + 1], kNames[i]);
    if (!n) return std::unexpected(n.error());
    if (i >= 2 && *n == 0) return fault(What::Zero, kNames[i]);
    amounts[i] = *n;
  }
  auto rows = place(b.r1, amounts[0], amounts[2]);
  auto cols = place(b.c1, amounts[1], amounts[3]);
  if (!rows || !cols) return fault(What::OutOfBounds);
  return ReferenceArea{b.sheet, rows->first, cols->first, rows->second, cols->second};
}

ComputeError eval_error(std::string message) { return ComputeError{ComputeError::Kind::Eval, std::move(message)}; }

// The faults that end the evaluation in both forms.
std::optional<ComputeError> evaluation_failure(const OffsetFault& f) {
  switch (f.what) {
    case OffsetFault::What::Failed: return *f.failure;
    case OffsetFault::What::CannotResolveBase: return eval_error("OFFSET: cannot resolve base reference");
    case OffsetFault::What::CannotResolveStart: return eval_error("OFFSET: cannot resolve range start");
    case OffsetFault::What::CannotResolveEnd: return eval_error("OFFSET: cannot resolve range end");
    default: return std::nullopt;
  }
}

}  // namespace

ValueResult eval_offset(EvalContext& ctx, NodeArgs args) {
  OffsetTarget target = offset_target(ctx, args);
  if (!target) {
    const OffsetFault& f = target.error();
    if (std::optional<ComputeError> e = evaluation_failure(f)) return std::unexpected(std::move(*e));
    switch (f.what) {
      case OffsetFault::What::Arity: return CellValue::error(CellErrorKind::Value);
      case OffsetFault::What::ErrorIn:
      case OffsetFault::What::NotNumeric: return CellValue::error(f.kind);
      default: return CellValue::error(CellErrorKind::Ref);
    }
  }
  const ReferenceArea& a = *target;
  if (a.r1 == a.r2 && a.c1 == a.c2) return read_cell(ctx, a.sheet, a.r1, a.c1);
  return read_area(ctx, a);
}

std::expected<ReferenceArea, ComputeError> offset_reference(EvalContext& ctx, NodeArgs args) {
  OffsetTarget target = offset_target(ctx, args);
  if (target) return *target;
  const OffsetFault& f = target.error();
  if (std::optional<ComputeError> e = evaluation_failure(f)) return std::unexpected(std::move(*e));
  switch (f.what) {
    case OffsetFault::What::Arity: return std::unexpected(eval_error("OFFSET: expected 3-5 arguments"));
    case OffsetFault::What::NotReference:
      return std::unexpected(eval_error("OFFSET: first argument must be a reference"));
    case OffsetFault::What::CrossSheet: return std::unexpected(eval_error("OFFSET: cross-sheet range"));
    case OffsetFault::What::ErrorIn: return std::unexpected(eval_error(fmt::format("OFFSET: error in {}", f.arg)));
    case OffsetFault::What::NotNumeric: return std::unexpected(eval_error(fmt::format("OFFSET: {} not numeric", f.arg)));
    case OffsetFault::What::Zero: return std::unexpected(eval_error(fmt::format("OFFSET: {} is zero", f.arg)));
    default: return std::unexpected(eval_error("OFFSET: out of bounds"));
  }
}

}  // namespace zem::core::eval
