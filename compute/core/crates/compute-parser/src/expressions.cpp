#include <array>

#include "compute/core/crates/compute-parser/src/parser_state.hpp"

namespace zem::parser::detail {
namespace {

using Kind = ASTNode::Kind;
using ErrorKind = FormulaParseError::Kind;

constexpr int percent_power = 14;
constexpr int intersect_power = 15;
constexpr int call_power = 14;
constexpr int range_power = 18;
constexpr int prefix_operand_power = 10;

struct InfixOperator {
  std::string_view text;
  BinaryOperator op;
  int left_power;
};

// Two-character operators come before their one-character prefixes.
constexpr std::array<InfixOperator, 12> infix_operators{{
    {"<=", BinaryOperator::Lte, 2},
    {">=", BinaryOperator::Gte, 2},
    {"<>", BinaryOperator::Neq, 2},
    {"<", BinaryOperator::Lt, 2},
    {">", BinaryOperator::Gt, 2},
    {"=", BinaryOperator::Eq, 2},
    {"&", BinaryOperator::Concat, 4},
    {"+", BinaryOperator::Add, 6},
    {"-", BinaryOperator::Sub, 6},
    {"*", BinaryOperator::Mul, 8},
    {"/", BinaryOperator::Div, 8},
    {"^", BinaryOperator::Pow, 11},
}};

// "^" is right associative; every other infix operator is left associative.
int right_power(const InfixOperator& op) {
  return op.op == BinaryOperator::Pow ? op.left_power - 1 : op.left_power + 1;
}

const InfixOperator* infix_at(const Cursor& c) {
  const char first = c.peek();
  const char second = c.peek(1);
  for (const auto& op : infix_operators) {
    if (op.text[0] == first && (op.text.size() == 1 || op.text[1] == second)) return &op;
  }
  return nullptr;
}

bool takes_range_operator(Kind kind) {
  switch (kind) {
    case Kind::CellReference:
    case Kind::Range:
    case Kind::SheetRef:
    case Kind::UnresolvedSheetRef:
    case Kind::Function:
    case Kind::Paren:
    case Kind::RangeOp:
      return true;
    default:
      return false;
  }
}

struct DepthGuard {
  ParserState& s;
  explicit DepthGuard(ParserState& state) : s(state) { ++s.depth; }
  ~DepthGuard() { --s.depth; }
};

Parsed parse_text_literal(ParserState& s) {
  auto text = lex_quoted(s.cursor, '"');
  if (!text) {
    s.replace_error(ErrorKind::MalformedString);
    return std::unexpected(Fail::Stop);
  }
  return make_node(node::Text{std::move(*text)});
}

Parsed parse_error_operand(Cursor& c) {
  const auto kind = lex_error_literal(c);
  if (!kind) return std::unexpected(Fail::Recoverable);
  if (*kind == CellErrorKind::Ref) absorb_deleted_reference(c);
  return make_node(node::Error{*kind});
}

Parsed parse_number(Cursor& c) {
  const auto number = lex_number(c);
  if (!number) return std::unexpected(Fail::Recoverable);
  return make_node(node::Number{*number});
}

// "(" expression ")" or a union "(" reference "," ... ")".
Parsed parse_paren_or_union(ParserState& s) {
  const std::size_t open = s.cursor.pos++;
  skip_blanks(s.cursor);
  auto first = parse_expression(s, 0);
  if (!first) {
    if (first.error() == Fail::Recoverable && !s.depth_exceeded) s.replace_error(ErrorKind::ExpectedExpression);
    return std::unexpected(Fail::Stop);
  }
  skip_blanks(s.cursor);
  if (s.cursor.take(')')) return make_node(node::Paren{std::move(*first)});
  if (s.cursor.peek() == ',' && (*first)->is_reference_valued()) {
    node::Union u;
    u.ranges.push_back(std::move(*first));
    while (s.cursor.take(',')) {
      skip_blanks(s.cursor);
      auto member = parse_expression(s, 0);
      if (!member) return std::unexpected(member.error());
      u.ranges.push_back(std::move(*member));
      skip_blanks(s.cursor);
    }
    if (s.cursor.take(')')) return make_node(std::move(u));
  }
  s.replace_error(ErrorKind::UnclosedParen, open);
  return std::unexpected(Fail::Stop);
}

// Literals only: numbers (a sign directly before), texts, booleans, errors.
Parsed parse_array_element(ParserState& s) {
  Cursor& c = s.cursor;
  skip_blanks(c);
  const char first = c.peek();
  if (c.at_end()) return std::unexpected(Fail::Recoverable);
  if (first == '"') {
    auto text = lex_quoted(c, '"');
    if (!text) return std::unexpected(Fail::Recoverable);
    return make_node(node::Text{std::move(*text)});
  }
  if (first == '#') return parse_error_operand(c);
  if (first == '+' || first == '-') {
    const std::size_t start = c.pos++;
    if (!is_digit(c.peek()) && c.peek() != '.') {
      c.pos = start;
      return std::unexpected(Fail::Recoverable);
    }
    auto number = parse_number(c);
    if (!number) {
      c.pos = start;
      return number;
    }
    return make_node(node::UnaryOp{first == '+' ? UnaryOperator::Plus : UnaryOperator::Minus, std::move(*number)});
  }
  if (is_digit(first) || first == '.') return parse_number(c);
  if (is_letter(first)) {
    const auto b = lex_boolean(c);
    if (!b) return std::unexpected(Fail::Recoverable);
    return make_node(node::Boolean{*b});
  }
  return std::unexpected(Fail::Recoverable);
}

Parsed parse_array(ParserState& s) {
  const std::size_t open = s.cursor.pos++;
  skip_blanks(s.cursor);
  node::Array array;
  NodeList row;
  auto element = parse_array_element(s);
  if (!element) return element;
  row.push_back(std::move(*element));
  for (;;) {
    skip_blanks(s.cursor);
    const char next = s.cursor.peek();
    if (next != ',' && next != ';') break;
    ++s.cursor.pos;
    skip_blanks(s.cursor);
    if (next == ';') {
      array.rows.push_back(std::move(row));
      row = NodeList();
    }
    element = parse_array_element(s);
    if (!element) return element;
    row.push_back(std::move(*element));
  }
  array.rows.push_back(std::move(row));
  skip_blanks(s.cursor);
  if (!s.cursor.take('}')) {
    s.replace_error(ErrorKind::UnclosedBrace, open);
    return std::unexpected(Fail::Stop);
  }
  return make_node(std::move(array));
}

}  // namespace

Parsed parse_operand(ParserState& s) {
  Cursor& c = s.cursor;
  skip_blanks(c);
  if (c.at_end()) return std::unexpected(Fail::Recoverable);
  const char first = c.peek();
  if (first == '"') return parse_text_literal(s);
  if (first == '#') return parse_error_operand(c);
  if (is_digit(first)) {
    const std::size_t start = c.pos;
    if (auto rows = parse_row_range(s, std::nullopt)) return rows;
    c.pos = start;
    return parse_number(c);
  }
  if (first == '.') return parse_number(c);
  if (is_letter(first) || first == '_') return parse_name_operand(s);
  if (first == '$') return parse_dollar_operand(s);
  if (first == '\'') return parse_quoted_sheet_operand(s);
  if (first == '(') return parse_paren_or_union(s);
  if (first == '{') return parse_array(s);
  if (first == '[') return parse_bracketed_sheet_operand(s);
  return std::unexpected(Fail::Recoverable);
}

Parsed parse_expression(ParserState& s, int min_power) {
  DepthGuard guard(s);
  if (s.depth > max_nesting_depth) {
    s.depth_exceeded = true;
    return std::unexpected(Fail::Recoverable);
  }
  Cursor& c = s.cursor;
  skip_blanks(c);
  NodePtr left;
  if (c.peek() == '+' || c.peek() == '-') {
    const UnaryOperator op = c.peek() == '+' ? UnaryOperator::Plus : UnaryOperator::Minus;
    ++c.pos;
    skip_blanks(c);
    auto operand = parse_expression(s, prefix_operand_power);
    if (!operand) {
      s.record_if_none(ErrorKind::ExpectedOperand);
      return operand;
    }
    left = make_node(node::UnaryOp{op, std::move(*operand)});
  } else {
    auto operand = parse_operand(s);
    if (!operand) return operand;
    left = std::move(*operand);
  }

  for (;;) {
    skip_blanks(c);
    const char next = c.peek();
    // What most often ends an operand: nothing below reads these.
    if (c.at_end() || next == ',' || next == ')') break;
    if (next == '%' && min_power <= percent_power) {
      ++c.pos;
      left = make_node(node::UnaryOp{UnaryOperator::Percent, std::move(left)});
      continue;
    }
    if ((is_letter(next) || next == '$') && min_power <= intersect_power && left->is_reference_valued()) {
      const std::size_t start = c.pos;
      auto right = parse_operand(s);
      if (right && (*right)->is_reference_valued()) {
        left = make_node(node::BinaryOp{BinaryOperator::Intersect, std::move(left), std::move(*right)});
        continue;
      }
      if (!right && right.error() == Fail::Stop) return right;
      c.pos = start;
    }
    const Kind kind = left->kind();
    if (next == '(' && (kind == Kind::Paren || kind == Kind::CallExpression) && min_power <= call_power) {
      const std::size_t open = c.pos++;
      auto args = parse_arguments(s);
      if (args) {
        skip_blanks(c);
        if (!c.take(')')) {
          s.replace_error(ErrorKind::UnclosedParen, open);
          return std::unexpected(Fail::Stop);
        }
        left = make_node(node::CallExpression{std::move(left), std::move(*args)});
        continue;
      }
      if (args.error() == Fail::Stop) return std::unexpected(Fail::Stop);
      c.pos = open;
    }
    if (next == ':' && takes_range_operator(kind) && min_power <= range_power) {
      ++c.pos;
      skip_blanks(c);
      auto end = parse_expression(s, range_power + 1);
      if (!end) return end;
      left = make_node(node::RangeOp{std::move(left), std::move(*end)});
      continue;
    }
    const InfixOperator* op = infix_at(c);
    if (op == nullptr || op->left_power < min_power) break;
    c.pos += op->text.size();
    skip_blanks(c);
    auto right = parse_expression(s, right_power(*op));
    if (!right) {
      s.record_if_none(ErrorKind::ExpectedOperand);
      return right;
    }
    left = make_node(node::BinaryOp{op->op, std::move(left), std::move(*right)});
  }
  return left;
}

std::expected<NodeList, Fail> parse_arguments(ParserState& s) {
  Cursor& c = s.cursor;
  skip_blanks(c);
  NodeList args;
  args.reserve(4);
  if (c.peek() == ')' && !c.at_end()) return args;
  if (c.peek() == ',' && !c.at_end()) {
    args.push_back(make_node(node::Omitted{}));
  } else {
    auto first = parse_expression(s, 0);
    if (!first) return std::unexpected(first.error());
    args.push_back(std::move(*first));
  }
  for (;;) {
    skip_blanks(c);
    if (c.peek() != ',' || c.at_end()) return args;
    if (args.size() >= max_arguments) {
      s.replace_error(ErrorKind::TooManyArguments);
      return std::unexpected(Fail::Stop);
    }
    ++c.pos;
    skip_blanks(c);
    if (!c.at_end() && (c.peek() == ',' || c.peek() == ')')) {
      args.push_back(make_node(node::Omitted{}));
      continue;
    }
    auto arg = parse_expression(s, 0);
    if (!arg) return std::unexpected(arg.error());
    args.push_back(std::move(*arg));
  }
}

namespace {

bool call_nesting_exceeded(ParserState& s) {
  if (s.depth <= max_nesting_depth) return false;
  s.depth_exceeded = true;
  return true;
}

// The cursor stands on the "(" after the name.
Parsed parse_call_arguments(ParserState& s, std::string_view name) {
  Cursor& c = s.cursor;
  const std::size_t open = c.pos++;
  auto args = parse_arguments(s);
  if (!args) {
    if (args.error() == Fail::Recoverable && !s.depth_exceeded) s.replace_error(ErrorKind::ExpectedArgument);
    return std::unexpected(Fail::Stop);
  }
  skip_blanks(c);
  if (!c.take(')')) {
    s.replace_error(ErrorKind::UnclosedParen, open);
    return std::unexpected(Fail::Stop);
  }
  return make_node(node::Function{intern_name(name), std::move(*args)});
}

}  // namespace

Parsed parse_function_call(ParserState& s) {
  if (call_nesting_exceeded(s)) return std::unexpected(Fail::Recoverable);
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const auto name = lex_identifier(c);
  if (!name) return std::unexpected(Fail::Recoverable);
  skip_blanks(c);
  if (c.peek() != '(' || c.at_end()) {
    c.pos = start;
    return std::unexpected(Fail::Recoverable);
  }
  return parse_call_arguments(s, *name);
}

Parsed parse_named_call(ParserState& s, std::size_t open) {
  if (call_nesting_exceeded(s)) return std::unexpected(Fail::Recoverable);
  Cursor& c = s.cursor;
  const std::string_view name = c.text.substr(c.pos, open - c.pos);
  c.pos = open;
  return parse_call_arguments(s, name);
}

}  // namespace zem::parser::detail
