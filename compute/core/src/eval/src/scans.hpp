#pragma once

// Which sub-expressions may be reused: calls whose value the sub-expression
// cache may keep, and the parts of a lambda body that do not depend on its
// parameters.

#include <span>
#include <string>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// A call free of volatile functions, names, local names and sheet names not
// found at parse time; literals and references alone are never stable calls.
bool is_stable_call(const ASTNode& node);

// Whether the subtree reads no parameter, no name and no volatile function.
bool is_invariant_subtree(const ASTNode& node, std::span<const std::string> params);
// Adds the address of every largest invariant subtree of the body.
void collect_invariant_nodes(const ASTNode& body, std::span<const std::string> params,
                             FlatSet<const ASTNode*>& out);

}  // namespace zem::core::eval
