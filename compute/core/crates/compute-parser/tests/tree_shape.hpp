#pragma once

#include <string>

#include "compute/core/crates/compute-parser/src/ast.hpp"

namespace zem::parser::testing {

// A compact structural form for tests: Add(1,Mul(2,3)), Cell(A1), On[Sheet1](Cell(A1)).
std::string tree_shape(const ASTNode& node);

}  // namespace zem::parser::testing
