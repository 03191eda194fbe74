#pragma once

// Evaluation of a parsed formula against a data-access context: the entry,
// the limits every node evaluation passes through, and node evaluation.

#include <string>
#include <string_view>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// Evaluates the formula to its end in one pass with a fresh EvalContext. A
// formula whose value is a function value gives #CALC!.
ValueResult sync_block_on(EvalDataAccess& data, const ASTNode& root);

// Every node evaluation comes through here: operation limit, deadline (every
// 1,024th evaluation), depth limit, in that order.
EvalResult evaluate_with_limits(EvalContext& ctx, const ASTNode& node);
// The operation limit and deadline steps alone, for work done outside nodes.
std::expected<void, ComputeError> check_eval_budget(EvalContext& ctx);

// One argument to a plain value: a function value becomes #CALC!.
ValueResult evaluate_argument(EvalContext& ctx, const ASTNode& node);

// The innermost local binding of the name, if any.
const EvalValue* find_binding(const EvalContext& ctx, std::string_view name, bool ignore_case);

CellValue make_error_value(CellErrorKind kind, std::string_view message);

// A copy of the expression whose positional references all take the sheet.
ASTNode bind_to_sheet(const ASTNode& node, SheetId sheet);

// The error of a call into a part of the evaluator that is not built yet.
ComputeError not_available(std::string_view what);
bool is_not_available(const ComputeError& error);

}  // namespace zem::core::eval
