#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"

namespace zem::parser {

// The caller's view of the workbook while a formula is parsed.
class SheetResolver {
 public:
  virtual ~SheetResolver() = default;
  // Resolved with the cell's identity when the workbook has one, else Positional.
  virtual RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const = 0;
  virtual std::optional<SheetId> lookup_sheet(std::string_view name) const = 0;
  virtual SheetId current_sheet() const = 0;
};

struct ParsedFormula {
  ASTNode expr;
  Span span;
};

inline constexpr std::uint32_t max_nesting_depth = 128;
inline constexpr std::size_t max_arguments = 4096;

// Formula text, with or without its leading "=", to a tree.
std::expected<ParsedFormula, FormulaParseFailure> parse_formula(std::string_view text,
                                                                const SheetResolver* resolver = nullptr);

}  // namespace zem::parser
