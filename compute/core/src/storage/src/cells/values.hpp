#pragma once

// What a text typed into a cell means when it is not a formula: nothing, a
// boolean, a number (plain, a date as its serial, a percentage, a currency
// amount, a negative amount in parentheses, thousands or decimal commas) or
// text. Times, error literals and a leading apostrophe are not recognised.

#include <string>
#include <string_view>
#include <variant>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::core::store {

struct ParsedInput {
  struct Empty {
    friend bool operator==(Empty, Empty) = default;
  };
  std::variant<Empty, double, bool, std::string> value;  // the text untrimmed
  friend bool operator==(const ParsedInput&, const ParsedInput&) = default;
};

ParsedInput parse_cell_input(std::string_view input);

// A non-finite number becomes #NUM! and -0 becomes 0.
value::CellValue to_cell_value(const ParsedInput& parsed);

}  // namespace zem::core::store
