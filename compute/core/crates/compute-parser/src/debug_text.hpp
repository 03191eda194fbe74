#pragma once

#include <string>

#include "compute/core/crates/compute-parser/src/ast.hpp"

namespace zem::parser {

// Diagnostic form: each variant by name with its fields in declaration order,
// e.g. BinaryOp { op: Add, left: Number(1.0), right: Identifier("x") }.
std::string debug_text(const ASTNode& node);

}  // namespace zem::parser
