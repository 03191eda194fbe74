#pragma once

// Conditional-format outcomes in the shape the binary cell encoders take.

#include <cstdint>

#include "compute/core/crates/compute-wire/src/viewport.hpp"
#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"

namespace zem::core::store {

// The four bytes with red highest: 0xRRGGBBAA.
constexpr std::uint32_t packed_color(value::Rgba color) {
  return std::uint32_t(color.red) << 24 | std::uint32_t(color.green) << 16 | std::uint32_t(color.blue) << 8 |
         color.alpha;
}

// The data bar and icon of the outcome, when it has either.
void apply_cf_visual(wire::ViewportCellEntry& entry, const CfCellResult& result);

}  // namespace zem::core::store
