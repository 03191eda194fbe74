// IF, IFS, IFERROR, IFNA, NOT, AND and OR: the built-ins that decide which
// argument expressions are evaluated at all, or read their arguments as
// booleans.

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/engine/aggregate.hpp"
#include "compute/core/src/eval/src/engine/builtins.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"

namespace zem::core::eval {

namespace {

CellValue bare(const value::ErrorValue& e) { return CellValue::error(e.kind); }

// The element at flat position p, or the empty value past the end; a value
// that is not an array stands for every position.
const CellValue& element_at(const CellValue& v, std::size_t p) {
  static const CellValue kEmpty;
  const SharedArray* a = v.as_array();
  if (a == nullptr) return v;
  return p < (*a)->data().size() ? (*a)->data()[p] : kEmpty;
}

// A branch of IF: the value when written, 0 when left empty, else the condition's truth.
ValueResult if_branch(EvalContext& ctx, NodeArgs args, bool truth) {
  const std::size_t at = truth ? 1 : 2;
  if (args.size() <= at) return CellValue::boolean(truth);
  if (args[at]->kind() == ASTNode::Kind::Omitted) return CellValue::number(0);
  return evaluate_argument(ctx, *args[at]);
}

ValueResult if_over_array(EvalContext& ctx, NodeArgs args, const CellArray& condition) {
  const CellValue when_true = ZEM_TRY(if_branch(ctx, args, true));
  const CellValue when_false = ZEM_TRY(if_branch(ctx, args, false));
  const std::size_t cols = condition.cols();
  std::vector<CellValue> out;
  out.reserve(condition.data().size());
  for (std::size_t p = 0; p < condition.data().size(); ++p) {
    const CellValue& c = condition.data()[p];
    if (const value::ErrorValue* e = c.as_error()) {
      out.push_back(bare(*e));
      continue;
    }
    const CellValue& chosen = value::to_bool(c).value_or(false) ? when_true : when_false;
    const SharedArray* a = chosen.as_array();
    if (a == nullptr) {
      out.push_back(chosen);
      continue;
    }
    const std::size_t r = p / cols;
    const std::size_t col = p % cols;
    const bool inside = r < (*a)->rows() && col < (*a)->cols();
    out.push_back(inside ? (*a)->data()[r * (*a)->cols() + col] : CellValue());
  }
  return CellValue::array(std::move(out), cols);
}

ValueResult eval_if(EvalContext& ctx, NodeArgs args) {
  const CellValue condition = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (const value::ErrorValue* e = condition.as_error()) return bare(*e);
  if (const SharedArray* a = condition.as_array()) return if_over_array(ctx, args, **a);
  return if_branch(ctx, args, value::to_bool(condition).value_or(false));
}

// A condition element of IFS: true, false, or the error that decides its position.
std::expected<bool, CellValue> ifs_truth(const CellValue& c) {
  if (const value::ErrorValue* e = c.as_error()) return std::unexpected(bare(*e));
  std::expected<bool, CellErrorKind> b = value::to_bool(c);
  if (!b) return std::unexpected(CellValue::error(b.error()));
  return *b;
}

ValueResult eval_ifs(EvalContext& ctx, NodeArgs args) {
  const std::size_t pairs = args.size() / 2;
  std::vector<CellValue> conditions;
  conditions.reserve(pairs);
  const CellArray* shape = nullptr;
  for (std::size_t i = 0; i < pairs; ++i) {
    conditions.push_back(ZEM_TRY(evaluate_argument(ctx, *args[2 * i])));
    if (const SharedArray* a = conditions.back().as_array(); a != nullptr && shape == nullptr) shape = a->get();
  }
  if (shape == nullptr) {
    for (std::size_t i = 0; i < pairs; ++i) {
      std::expected<bool, CellValue> truth = ifs_truth(conditions[i]);
      if (!truth) return truth.error();
      if (*truth) return evaluate_argument(ctx, *args[2 * i + 1]);
    }
    return CellValue::error(CellErrorKind::Na);
  }
  const std::size_t size = shape->data().size();
  std::vector<std::optional<CellValue>> decided(size);
  std::size_t open = size;
  for (std::size_t i = 0; i < pairs && open > 0; ++i) {
    std::optional<CellValue> value;  // evaluated on the first position that needs it
    for (std::size_t p = 0; p < size; ++p) {
      if (decided[p]) continue;
      std::expected<bool, CellValue> truth = ifs_truth(element_at(conditions[i], p));
      if (truth && !*truth) continue;
      if (!truth) {
        decided[p] = truth.error();
      } else {
        if (!value) value = ZEM_TRY(evaluate_argument(ctx, *args[2 * i + 1]));
        decided[p] = element_at(*value, p);
      }
      --open;
    }
  }
  std::vector<CellValue> out;
  out.reserve(size);
  for (std::optional<CellValue>& d : decided) out.push_back(d ? std::move(*d) : CellValue::error(CellErrorKind::Na));
  return CellValue::array(std::move(out), shape->cols());
}

template <bool OnlyNa>
ValueResult eval_if_error(EvalContext& ctx, NodeArgs args) {
  const auto reacts = [](const CellValue& v) {
    const value::ErrorValue* e = v.as_error();
    return e != nullptr && (!OnlyNa || e->kind == CellErrorKind::Na);
  };
  CellValue first = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (reacts(first)) return evaluate_argument(ctx, *args[1]);
  const SharedArray* a = first.as_array();
  if (a == nullptr || std::ranges::none_of((*a)->data(), reacts)) return first;
  const CellValue fallback = ZEM_TRY(evaluate_argument(ctx, *args[1]));
  return OnlyNa ? replace_na_elements(first, fallback) : replace_error_elements(first, fallback);
}

ValueResult eval_not(EvalContext& ctx, NodeArgs args) {
  const CellValue v = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (const value::ErrorValue* e = v.as_error()) return bare(*e);
  return logical_not_value(v);
}

// AND and OR: the value that decides (FALSE for AND, TRUE for OR) ends the walk.
template <bool Decider>
ValueResult eval_junction(EvalContext& ctx, NodeArgs args) {
  const std::vector<CellValue> values = ZEM_TRY(collect_arg_values(ctx, args));
  for (const CellValue& v : values) {
    if (const value::ErrorValue* e = v.as_error()) return bare(*e);
  }
  bool any = false;
  for (const CellValue& v : values) {
    if (v.as_text() || v.is_null()) continue;
    std::expected<bool, CellErrorKind> b = value::to_bool(v);
    if (!b) return CellValue::error(b.error());
    if (*b == Decider) return CellValue::boolean(Decider);
    any = true;
  }
  if (!any) return CellValue::error(CellErrorKind::Value);
  return CellValue::boolean(!Decider);
}

}  // namespace

std::span<const BuiltinBodyEntry> logical_builtin_bodies() {
  static constexpr BuiltinBodyEntry kBodies[] = {
      {"IF", eval_if},
      {"IFS", eval_ifs},
      {"IFERROR", eval_if_error<false>},
      {"IFNA", eval_if_error<true>},
      {"NOT", eval_not},
      {"AND", eval_junction<false>},
      {"OR", eval_junction<true>},
  };
  return kBodies;
}

}  // namespace zem::core::eval
