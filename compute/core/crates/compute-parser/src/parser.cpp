#include "compute/core/crates/compute-parser/src/parser.hpp"

#include "compute/core/crates/compute-parser/src/parser_state.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::parser {

std::expected<ParsedFormula, FormulaParseFailure> parse_formula(std::string_view text, const SheetResolver* resolver) {
  using Kind = FormulaParseError::Kind;
  const auto length = std::uint32_t(text.size());

  std::string_view body = value::trim_unicode_space(text);
  if (body.empty()) return std::unexpected(FormulaParseFailure{{Kind::EmptyFormula}, Span{0, length}});
  if (body.front() == '=') body.remove_prefix(1);
  Cursor skip{body};
  skip_blanks(skip);
  body = skip.rest();
  if (body.empty()) return std::unexpected(FormulaParseFailure{{Kind::EmptyFormula}, Span{1, length}});

  // Positions count in the text as given: the trimmed blanks at either end included.
  const auto failure = [&, offset = std::size_t(body.data() - text.data())](FormulaParseError error, std::size_t rest) {
    const auto start = std::uint32_t(offset + body.size() - rest);
    return std::unexpected(FormulaParseFailure{std::move(error), Span{start, length}});
  };
  detail::ParserState state{Cursor{body}, resolver};
  auto tree = detail::parse_expression(state, 0);
  if (!tree) {
    FormulaParseError error{Kind::UnexpectedToken};
    if (state.pending_error) {
      error = std::move(*state.pending_error);
    } else if (state.depth_exceeded) {
      error = FormulaParseError{Kind::NestingTooDeep};
    }
    return failure(std::move(error), body.size() - state.cursor.pos);
  }
  skip_blanks(state.cursor);
  if (!state.cursor.at_end()) return failure(FormulaParseError{Kind::TrailingInput}, state.cursor.rest().size());
  // Made in place: each move of the root leaves one more node to drop.
  return std::expected<ParsedFormula, FormulaParseFailure>(std::in_place, std::move(**tree),
                                                           Span{0, std::uint32_t(body.size())});
}

}  // namespace zem::parser
