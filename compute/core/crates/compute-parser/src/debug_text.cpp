#include "compute/core/crates/compute-parser/src/debug_text.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/tree_walk.hpp"
#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::parser {
namespace {

using Kind = ASTNode::Kind;

constexpr std::array<std::string_view, 13> binary_names{"Add", "Sub", "Mul", "Div", "Pow", "Concat", "Eq",
                                                        "Neq", "Lt",  "Gt",  "Lte", "Gte", "Intersect"};
constexpr std::array<std::string_view, 3> unary_names{"Plus", "Minus", "Percent"};
constexpr std::array<std::string_view, 3> range_type_names{"CellRange", "ColumnRange", "RowRange"};
constexpr std::array<std::string_view, 5> special_names{"All", "Data", "Headers", "Totals", "ThisRow"};

void quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void target(std::string& out, const RefTarget& t) {
  if (const auto* resolved = std::get_if<Resolved>(&t)) {
    out += "Resolved(" + cell::debug_text(resolved->id) + ")";
    return;
  }
  const auto& p = std::get<Positional>(t);
  fmt::format_to(std::back_inserter(out), "Positional {{ sheet: {}, row: {}, col: {} }}", cell::debug_text(p.sheet),
                 p.row, p.col);
}

void flags(std::string& out, AbsFlags f) {
  fmt::format_to(std::back_inserter(out), "AbsFlags {{ row: {}, col: {} }}", f.row, f.col);
}

void specifier(std::string& out, const StructuredSpecifier& s) {
  if (const auto* column = std::get_if<structured_item::Column>(&s)) {
    out += "Column { name: ";
    quoted(out, column->name);
    out += " }";
  } else if (const auto* range = std::get_if<structured_item::ColumnRange>(&s)) {
    out += "ColumnRange { start: ";
    quoted(out, range->start);
    out += ", end: ";
    quoted(out, range->end);
    out += " }";
  } else if (std::holds_alternative<structured_item::ThisRow>(s)) {
    out += "ThisRow";
  } else {
    out += "Special(" + std::string(special_names[std::size_t(std::get<SpecialItem>(s))]) + ")";
  }
}

class DebugSyntax {
 public:
  explicit DebugSyntax(std::string& out) : out_(out) {}

  bool open(const ASTNode& node) {
    switch (node.kind()) {
      case Kind::Number: {
        const double x = node.as<node::Number>()->value;
        out_ += "Number(";
        if (std::isfinite(x)) {
          num::append_positional_double(out_, x, true);
        } else {
          out_ += std::isnan(x) ? "NaN" : (x > 0 ? "inf" : "-inf");
        }
        out_ += ')';
        return false;
      }
      case Kind::Text:
        out_ += "Text(";
        quoted(out_, node.as<node::Text>()->value);
        out_ += ')';
        return false;
      case Kind::Boolean:
        out_ += node.as<node::Boolean>()->value ? "Boolean(true)" : "Boolean(false)";
        return false;
      case Kind::Error:
        out_ += "Error(" + std::string(value::error_kind_name(node.as<node::Error>()->kind)) + ")";
        return false;
      case Kind::CellReference: {
        const auto& cell = *node.as<CellRefNode>();
        out_ += "CellReference(CellRefNode { reference: ";
        target(out_, cell.reference);
        fmt::format_to(std::back_inserter(out_), ", abs_row: {}, abs_col: {} }})", cell.abs_row, cell.abs_col);
        return false;
      }
      case Kind::Range: {
        const auto& range = *node.as<RangeRef>();
        out_ += "Range(RangeRef { start: ";
        target(out_, range.start);
        out_ += ", end: ";
        target(out_, range.end);
        out_ += ", abs_start: ";
        flags(out_, range.abs_start);
        out_ += ", abs_end: ";
        flags(out_, range.abs_end);
        out_ += ", range_type: " + std::string(range_type_names[std::size_t(range.range_type)]) + " })";
        return false;
      }
      case Kind::SheetRef:
        out_ += "SheetRef { sheet: " + cell::debug_text(node.as<node::SheetRef>()->sheet) + ", inner: ";
        return true;
      case Kind::UnresolvedSheetRef:
        out_ += "UnresolvedSheetRef { sheet_name: ";
        quoted(out_, node.as<node::UnresolvedSheetRef>()->sheet_name);
        out_ += ", inner: ";
        return true;
      case Kind::StructuredRef: {
        const auto& ref = *node.as<StructuredRef>();
        out_ += "StructuredRef(StructuredRef { table_name: ";
        quoted(out_, ref.table_name);
        out_ += ", specifiers: [";
        for (std::size_t i = 0; i < ref.specifiers.size(); ++i) {
          if (i > 0) out_ += ", ";
          specifier(out_, ref.specifiers[i]);
        }
        out_ += "] })";
        return false;
      }
      case Kind::BinaryOp:
        out_ += "BinaryOp { op: " + std::string(binary_names[std::size_t(node.as<node::BinaryOp>()->op)]) + ", left: ";
        return true;
      case Kind::UnaryOp:
        out_ += "UnaryOp { op: " + std::string(unary_names[std::size_t(node.as<node::UnaryOp>()->op)]) + ", operand: ";
        return true;
      case Kind::Function:
        out_ += "Function { name: ";
        quoted(out_, node.as<node::Function>()->name.text());
        out_ += ", args: [";
        return true;
      case Kind::Paren:
        out_ += "Paren(";
        return true;
      case Kind::Identifier:
        out_ += "Identifier(";
        quoted(out_, node.as<node::Identifier>()->name);
        out_ += ')';
        return false;
      case Kind::Array:
        out_ += "Array { rows: [";
        return true;
      case Kind::CallExpression:
        out_ += "CallExpression { callee: ";
        return true;
      case Kind::Omitted:
        out_ += "Omitted";
        return false;
      case Kind::RangeOp:
        out_ += "RangeOp { start: ";
        return true;
      case Kind::Union:
        out_ += "Union { ranges: [";
        return true;
    }
    return true;
  }

  void between(WalkFrame& frame, std::size_t index) {
    const ASTNode& node = *frame.node;
    switch (node.kind()) {
      case Kind::BinaryOp:
        if (index == 1) out_ += ", right: ";
        return;
      case Kind::RangeOp:
        if (index == 1) out_ += ", end: ";
        return;
      case Kind::CallExpression:
        if (index > 0) out_ += index == 1 ? ", args: [" : ", ";
        return;
      case Kind::Array: {
        if (index == 0) out_ += '[';
        const std::size_t ended = rows_ending_before(frame, *node.as<node::Array>(), index);
        for (std::size_t i = 0; i < ended; ++i) out_ += "], [";
        if (ended == 0 && index > 0) out_ += ", ";
        return;
      }
      default:
        if (index > 0) out_ += ", ";
        return;
    }
  }

  void close(const ASTNode& node) {
    switch (node.kind()) {
      case Kind::Function:
      case Kind::Union:
        out_ += "] }";
        return;
      case Kind::Paren:
        out_ += ')';
        return;
      case Kind::Array:
        out_ += node.as<node::Array>()->rows.empty() ? "] }" : "]] }";
        return;
      case Kind::CallExpression:
        out_ += node.as<node::CallExpression>()->args.empty() ? ", args: [] }" : "] }";
        return;
      case Kind::SheetRef:
      case Kind::UnresolvedSheetRef:
      case Kind::BinaryOp:
      case Kind::UnaryOp:
      case Kind::RangeOp:
        out_ += " }";
        return;
      default:
        return;
    }
  }

  bool stopped() const { return false; }

 private:
  std::string& out_;
};

}  // namespace

std::string debug_text(const ASTNode& node) {
  std::string out;
  DebugSyntax syntax(out);
  walk_text(node, syntax);
  return out;
}

}  // namespace zem::parser
