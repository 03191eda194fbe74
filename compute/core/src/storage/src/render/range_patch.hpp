#pragma once

// The binary patch after an operation changed the look of some cells: for
// each viewport registered on the sheet, the new rendering of the changed
// cells inside it with the styles the palette gained. The changed-cell
// helpers also serve the patches after cell writes and resynchronisation.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/core/crates/compute-wire/src/cell_patch.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/render/range_formatting.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// Pairs of (viewport identifier, encoded cells), in registry order; a count
// of 0 without viewports on the sheet. Fails only when a viewport's part
// outgrows the wire's limits.
std::expected<std::string, ComputeError> build_range_render_patch(const EngineState& state, RenderState& render,
                                                                  cell::SheetId sheet,
                                                                  std::span<const TouchedCell> touched);

// Records whose position is unset or whose sheet text is no identity are left alone.
void fill_changed_cell_display_texts(const EngineState& state, const RenderState& render,
                                     std::span<domain::ChangedCell> cells);
// Adds the formula, comment, sparkline and hyperlink bits.
void mark_changed_cell_flags(const EngineState& state, std::span<domain::ChangedCell> cells);
// Fill and font colours of the sheet's conditional formats; none when no cell has one.
std::optional<wire::CfColorMap> collect_cf_colors(const RenderState& render, cell::SheetId sheet);

}  // namespace zem::core::store
