#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

// INDIRECT(ref_text, [a1]): the cell or range an A1 text names, else the
// defined name the text spells.
ValueResult eval_indirect(EvalContext& ctx, NodeArgs args);

// "B2", "$b$2": (row, column), 0-based; none for anything else.
std::optional<std::pair<std::uint32_t, std::uint32_t>> parse_a1_cell_text(std::string_view text);

}  // namespace zem::core::eval
