#pragma once

// A cell's formula as the queries show it: the text the engine registered,
// else the identity formula the mirror holds, printed in A1 form.

#include <optional>
#include <string>
#include <string_view>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

// The registered text exactly as stored; null when the engine holds none.
const std::string* registered_formula(const core::store::EngineState& state, cell::CellId cell);
// "=" and the mirror's identity formula of the cell in A1 form, on the cell's own sheet.
std::optional<std::string> mirror_formula_a1(const core::store::EngineState& state, cell::CellId cell);
// The registered text, else the mirror's; none for a cell without a formula.
std::optional<std::string> formula_text(const core::store::EngineState& state, cell::CellId cell);
// A formula text with its leading "=", added when missing.
std::string with_equals(std::string_view text);

}  // namespace zem::requests
