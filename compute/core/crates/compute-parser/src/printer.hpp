#pragma once

#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/tree_walk.hpp"

// Canonical A1 formula text of a tree: no "=", no blanks but the intersection
// operator, upper-case names, shortest numbers; the tree's Paren nodes are the
// only grouping parentheses.
namespace zem::parser {

void print_expression(const ASTNode& node, std::string& out);
std::string formula_text(const ASTNode& node);

void print_reference(std::string& out, const RefTarget& target, bool abs_row, bool abs_col);
void print_structured_specifiers(std::string& out, const StructuredSpecifier& specifier);
std::string_view operator_text(BinaryOperator op);
// False exactly for a non-empty name of an ASCII letter or "_" then ASCII
// letters, digits or "_".
bool sheet_name_needs_quotes(std::string_view name);
// "name!" or "'It''s'!".
void write_quoted_sheet_prefix(std::string& out, std::string_view name);
std::string escape_apostrophes(std::string_view text);
// Integral values below 1e15 as integers, others as the shortest positional
// decimal; NaN as "#NUM!", infinities as "1E+308" and "-1E+308".
void append_formula_number(std::string& out, double x);

// The printer's syntax; the identity-template writer builds on it.
class A1Syntax {
 public:
  explicit A1Syntax(std::string& out) : out_(out) {}
  bool open(const ASTNode& node);
  void between(WalkFrame& frame, std::size_t index);
  void close(const ASTNode& node);
  bool stopped() const { return false; }

 protected:
  std::string& out_;
};

}  // namespace zem::parser
