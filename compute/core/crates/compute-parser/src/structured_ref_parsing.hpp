#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"

namespace zem::parser {

// "Sales[Amount]", "Sales[@Amount]", "Sales[[#Headers],[Amount]:[Tax]]". Whether
// the table and columns exist is decided when the reference is evaluated.
std::expected<StructuredRef, FormulaParseFailure> parse_structured_ref(std::string_view text);
// "#All", "#Data", "#Headers", "#Totals", "#This Row", ASCII case ignored.
std::optional<SpecialItem> parse_special_item(std::string_view text);
// Strips enclosing apostrophes and collapses "[[", "]]" and "''".
std::string unescape_column_name(std::string_view text);

}  // namespace zem::parser
