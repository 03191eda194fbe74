#pragma once

// The arithmetic most formula cells hold (numbers, cell references, operators
// and parentheses) as a flat program built once per formula: running it walks
// no tree and builds no value until one is not a number.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

class FormulaProgram {
 public:
  // Operands waiting at once while the program runs; a taller formula keeps to the tree.
  static constexpr std::uint32_t max_height = 16;

  // The formula's program when it holds nothing but numbers, cell references,
  // operators and parentheses, none otherwise or when its evaluation could
  // meet a limit (then only the tree gives the limit's error).
  static std::optional<FormulaProgram> compile(const ASTNode& root);

  // The value sync_block_on gives for the formula, cells read in the same order.
  CellValue run(EvalDataAccess& data) const;

 private:
  // 32 bytes, half a reference target's size, so that a program's steps
  // sit in few cache lines.
  struct Step {
    enum class Kind : std::uint8_t { Number, Position, Identity, Binary, Unary } kind;
    std::uint8_t op = 0;
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    union {
      double number;
      // The position's sheet or the cell's identity.
      cell::u128 id = 0;
    };
    RefTarget target() const {
      if (kind == Kind::Identity) return parser::Resolved{CellId(id)};
      return parser::Positional{SheetId(id), row, col};
    }
  };
  struct Builder;

  CellValue run_values(EvalDataAccess& data, std::size_t from, std::span<const double> numbers) const;

  std::vector<Step> steps_;
};

}  // namespace zem::core::eval
