#include "compute/core/crates/compute-parser/tests/tree_shape.hpp"

#include <array>

#include "compute/core/crates/compute-parser/src/printer.hpp"

namespace zem::parser::testing {
namespace {

std::string list(const NodeList& nodes) {
  std::string out;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i > 0) out += ',';
    out += nodes[i] ? tree_shape(*nodes[i]) : "null";
  }
  return out;
}

}  // namespace

std::string tree_shape(const ASTNode& n) {
  static constexpr std::array<const char*, 13> binary{"Add", "Sub", "Mul", "Div", "Pow", "Concat", "Eq",
                                                      "Neq", "Lt",  "Gt",  "Lte", "Gte",    "Intersect"};
  static constexpr std::array<const char*, 3> unary{"Plus", "Minus", "Percent"};
  switch (n.kind()) {
    case ASTNode::Kind::CellReference:
      return "Cell(" + formula_text(n) + ")";
    case ASTNode::Kind::Range: {
      static constexpr std::array<const char*, 3> kinds{"Range(", "Cols(", "Rows("};
      return kinds[std::size_t(n.as<RangeRef>()->range_type)] + formula_text(n) + ")";
    }
    case ASTNode::Kind::SheetRef:
      return "Sheet[" + std::to_string(std::uint64_t(n.as<node::SheetRef>()->sheet.value)) + "](" +
             tree_shape(*n.as<node::SheetRef>()->inner) + ")";
    case ASTNode::Kind::UnresolvedSheetRef:
      return "On[" + n.as<node::UnresolvedSheetRef>()->sheet_name + "](" +
             tree_shape(*n.as<node::UnresolvedSheetRef>()->inner) + ")";
    case ASTNode::Kind::StructuredRef:
      return "Table(" + formula_text(n) + ")";
    case ASTNode::Kind::BinaryOp: {
      const auto& op = *n.as<node::BinaryOp>();
      return std::string(binary[std::size_t(op.op)]) + "(" + tree_shape(*op.left) + "," + tree_shape(*op.right) + ")";
    }
    case ASTNode::Kind::UnaryOp: {
      const auto& op = *n.as<node::UnaryOp>();
      return std::string(unary[std::size_t(op.op)]) + "(" + tree_shape(*op.operand) + ")";
    }
    case ASTNode::Kind::Function:
      return std::string(n.as<node::Function>()->name.text()) + "(" + list(n.as<node::Function>()->args) + ")";
    case ASTNode::Kind::Paren:
      return "Paren(" + tree_shape(*n.as<node::Paren>()->inner) + ")";
    case ASTNode::Kind::Identifier:
      return "Id(" + n.as<node::Identifier>()->name + ")";
    case ASTNode::Kind::Array: {
      std::string out = "Array[";
      const auto& rows = n.as<node::Array>()->rows;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += ';';
        out += list(rows[r]);
      }
      return out + "]";
    }
    case ASTNode::Kind::CallExpression: {
      const auto& call = *n.as<node::CallExpression>();
      return "Call(" + tree_shape(*call.callee) + ";" + list(call.args) + ")";
    }
    case ASTNode::Kind::Omitted:
      return "_";
    case ASTNode::Kind::RangeOp:
      return "RangeOp(" + tree_shape(*n.as<node::RangeOp>()->start) + "," + tree_shape(*n.as<node::RangeOp>()->end) + ")";
    case ASTNode::Kind::Union:
      return "Union(" + list(n.as<node::Union>()->ranges) + ")";
    default:
      return formula_text(n);
  }
}

}  // namespace zem::parser::testing
