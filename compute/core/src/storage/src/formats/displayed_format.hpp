#pragma once

// The format a cell is shown with: its resolved format with the style its
// conditional formats computed laid over it.

#include <string>

#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "domain-types/src/cell_format.hpp"

namespace zem::core::store {

// "#rrggbb", with "aa" after it when the colour is not opaque.
std::string computed_color_text(value::Rgba color);

// A colour-scale colour wins over the style's background; fields the outcome
// leaves unset keep their value.
void resolve_displayed_format(domain::CellFormat& format, const CfCellResult& result);

}  // namespace zem::core::store
