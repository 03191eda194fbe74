#include "compute/core/crates/compute-parser/src/printer.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::parser {
namespace {

using Kind = ASTNode::Kind;

void write_text_literal(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

const Positional* positional(const RefTarget& target) { return std::get_if<Positional>(&target); }

void write_range(std::string& out, const RangeRef& range) {
  const Positional* start = positional(range.start);
  const Positional* end = positional(range.end);
  switch (range.range_type) {
    case RangeType::CellRange:
      print_reference(out, range.start, range.abs_start.row, range.abs_start.col);
      out += ':';
      print_reference(out, range.end, range.abs_end.row, range.abs_end.col);
      return;
    case RangeType::ColumnRange:
      if (!start || !end) {
        out += "<col-range>";
        return;
      }
      if (range.abs_start.col) out += '$';
      cell::col_to_letter(start->col, out);
      out += ':';
      if (range.abs_end.col) out += '$';
      cell::col_to_letter(end->col, out);
      return;
    case RangeType::RowRange:
      if (!start || !end) {
        out += "<row-range>";
        return;
      }
      fmt::format_to(std::back_inserter(out), "{}{}:{}{}", range.abs_start.row ? "$" : "", std::uint64_t(start->row) + 1,
                     range.abs_end.row ? "$" : "", std::uint64_t(end->row) + 1);
      return;
  }
}

void write_structured_ref(std::string& out, const StructuredRef& ref) {
  out += ref.table_name;
  out += '[';
  for (std::size_t i = 0; i < ref.specifiers.size(); ++i) {
    if (i > 0) out += ',';
    print_structured_specifiers(out, ref.specifiers[i]);
  }
  out += ']';
}

}  // namespace

void append_formula_number(std::string& out, double x) {
  if (std::isnan(x)) {
    out += "#NUM!";
  } else if (std::isinf(x)) {
    out += x > 0 ? "1E+308" : "-1E+308";
  } else if (x == 0) {
    out += '0';
  } else if (x == std::floor(x) && std::fabs(x) < 1e15) {
    fmt::format_to(std::back_inserter(out), "{}", std::int64_t(x));
  } else {
    num::append_positional_double(out, x, false);
  }
}

void print_reference(std::string& out, const RefTarget& target, bool abs_row, bool abs_col) {
  const Positional* p = positional(target);
  if (!p) {
    out += "<resolved>";
    return;
  }
  if (abs_col) out += '$';
  cell::col_to_letter(p->col, out);
  if (abs_row) out += '$';
  fmt::format_to(std::back_inserter(out), "{}", std::uint64_t(p->row) + 1);
}

void print_structured_specifiers(std::string& out, const StructuredSpecifier& specifier) {
  static constexpr std::array<std::string_view, 5> special_texts{"[#All]", "[#Data]", "[#Headers]", "[#Totals]",
                                                                 "[#This Row]"};
  if (const auto* column = std::get_if<structured_item::Column>(&specifier)) {
    out += '[';
    out += column->name;
    out += ']';
  } else if (const auto* range = std::get_if<structured_item::ColumnRange>(&specifier)) {
    out += '[';
    out += range->start;
    out += "]:[";
    out += range->end;
    out += ']';
  } else if (std::holds_alternative<structured_item::ThisRow>(specifier)) {
    out += "[#This Row]";
  } else {
    out += special_texts[std::size_t(std::get<SpecialItem>(specifier))];
  }
}

std::string_view operator_text(BinaryOperator op) {
  static constexpr std::array<std::string_view, 13> texts{"+", "-", "*", "/", "^", "&", "=",
                                                          "<>", "<", ">", "<=", ">=", " "};
  return texts[std::size_t(op)];
}

bool sheet_name_needs_quotes(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (name.empty() || !letter(name[0])) return true;
  for (char c : name.substr(1)) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return true;
  }
  return false;
}

std::string escape_apostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out;
}

void write_quoted_sheet_prefix(std::string& out, std::string_view name) {
  if (!sheet_name_needs_quotes(name)) {
    out += name;
    out += '!';
    return;
  }
  out += '\'';
  out += escape_apostrophes(name);
  out += "'!";
}

bool A1Syntax::open(const ASTNode& node) {
  switch (node.kind()) {
    case Kind::Number:
      append_formula_number(out_, node.as<node::Number>()->value);
      return false;
    case Kind::Text:
      write_text_literal(out_, node.as<node::Text>()->value);
      return false;
    case Kind::Boolean:
      out_ += node.as<node::Boolean>()->value ? "TRUE" : "FALSE";
      return false;
    case Kind::Error:
      out_ += value::error_kind_literal(node.as<node::Error>()->kind);
      return false;
    case Kind::CellReference: {
      const auto& cell = *node.as<CellRefNode>();
      print_reference(out_, cell.reference, cell.abs_row, cell.abs_col);
      return false;
    }
    case Kind::Range:
      write_range(out_, *node.as<RangeRef>());
      return false;
    case Kind::SheetRef:
      out_ += "Sheet(";
      out_ += cell::hyphenated_uuid_text(node.as<node::SheetRef>()->sheet.value);
      out_ += ")!";
      return true;
    case Kind::UnresolvedSheetRef:
      write_quoted_sheet_prefix(out_, node.as<node::UnresolvedSheetRef>()->sheet_name);
      return true;
    case Kind::StructuredRef:
      write_structured_ref(out_, *node.as<StructuredRef>());
      return false;
    case Kind::UnaryOp: {
      const UnaryOperator op = node.as<node::UnaryOp>()->op;
      if (op != UnaryOperator::Percent) out_ += op == UnaryOperator::Plus ? '+' : '-';
      return true;
    }
    case Kind::Function:
      out_ += node.as<node::Function>()->name.text();
      out_ += '(';
      return true;
    case Kind::Identifier:
      out_ += node.as<node::Identifier>()->name;
      return false;
    case Kind::Paren:
    case Kind::Union:
      out_ += '(';
      return true;
    case Kind::Array:
      out_ += '{';
      return true;
    case Kind::Omitted:
      return false;
    case Kind::BinaryOp:
    case Kind::CallExpression:
    case Kind::RangeOp:
      return true;
  }
  return true;
}

void A1Syntax::between(WalkFrame& frame, std::size_t index) {
  const ASTNode& node = *frame.node;
  switch (node.kind()) {
    case Kind::BinaryOp:
      if (index == 1) out_ += operator_text(node.as<node::BinaryOp>()->op);
      return;
    case Kind::RangeOp:
      if (index == 1) out_ += ':';
      return;
    case Kind::CallExpression:
      if (index > 0) out_ += index == 1 ? '(' : ',';
      return;
    case Kind::Array: {
      const std::size_t ended = rows_ending_before(frame, *node.as<node::Array>(), index);
      if (ended > 0) {
        out_.append(ended, ';');
      } else if (index > 0) {
        out_ += ',';
      }
      return;
    }
    default:
      if (index > 0) out_ += ',';
      return;
  }
}

void A1Syntax::close(const ASTNode& node) {
  switch (node.kind()) {
    case Kind::UnaryOp:
      if (node.as<node::UnaryOp>()->op == UnaryOperator::Percent) out_ += '%';
      return;
    case Kind::Function:
    case Kind::Paren:
    case Kind::Union:
      out_ += ')';
      return;
    case Kind::Array:
      out_ += '}';
      return;
    case Kind::CallExpression:
      out_ += node.as<node::CallExpression>()->args.empty() ? "()" : ")";
      return;
    default:
      return;
  }
}

void print_expression(const ASTNode& node, std::string& out) {
  A1Syntax syntax(out);
  walk_text(node, syntax);
}

std::string formula_text(const ASTNode& node) {
  std::string out;
  print_expression(node, out);
  return out;
}

}  // namespace zem::parser
