#include "compute/core/crates/compute-parser/src/parse_error.hpp"

#include <array>
#include <string_view>

#include <fmt/format.h>

namespace zem::parser {
namespace {

constexpr std::array<std::string_view, 21> texts{
    "formula is empty",
    "maximum nesting depth exceeded",
    "unexpected trailing input",
    "expected ')' to close '(' at position {}",
    "expected '}}' to close '{{' at position {}",
    "expected an expression",
    "expected a function argument",
    "expected an operand after operator",
    "too many arguments (limit is 4096)",
    "expected '}}' to close array literal",
    "expected ')' to close parenthesis",
    "invalid cell reference",
    "row {} exceeds maximum (1048576)",
    "column {} exceeds maximum (16384)",
    "unknown sheet name '{}'",
    "malformed structured reference: {}",
    "malformed string literal",
    "malformed numeric literal",
    "malformed array literal",
    "unexpected token",
    "invalid reference",
};

bool carries_text(FormulaParseError::Kind kind) {
  return kind == FormulaParseError::Kind::UnknownSheet || kind == FormulaParseError::Kind::MalformedStructuredRef;
}

}  // namespace

void display_formula_parse_error(const FormulaParseError& error, std::string& out) {
  const std::string_view pattern = texts[std::size_t(error.kind)];
  if (carries_text(error.kind)) {
    fmt::format_to(std::back_inserter(out), fmt::runtime(pattern), error.text);
  } else {
    fmt::format_to(std::back_inserter(out), fmt::runtime(pattern), error.number);
  }
}

std::string formula_parse_error_text(const FormulaParseError& error) {
  std::string out;
  display_formula_parse_error(error, out);
  return out;
}

}  // namespace zem::parser
