#pragma once

// The patch of one viewport after a change: the changed and spilled cells
// that fall inside it, and optionally the palette entries added meanwhile.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-wire/src/viewport.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::wire {

// Both ends included.
struct ViewportRect {
  std::uint32_t first_row = 0;
  std::uint32_t first_column = 0;
  std::uint32_t last_row = 0;
  std::uint32_t last_column = 0;
};

struct TrailingBlock {
  std::uint16_t tag = 0;  // the palette base for a palette section
  std::string_view bytes;
};

// Conditional-format fill and font colours (0xRRGGBBAA, 0 none) by cell.
using CfColors = std::array<std::uint32_t, 2>;
using CfColorMap = FlatMap<std::uint64_t, CfColors>;
constexpr std::uint64_t cf_color_key(std::uint32_t row, std::uint32_t column) {
  return std::uint64_t(row) << 32 | column;
}

std::expected<void, WireLimitError> encode_viewport_cells(std::string& out, const domain::RecalcResult& recalc,
                                                          std::string_view sheet_id, const ViewportRect& rect,
                                                          const std::optional<TrailingBlock>& trailing,
                                                          const CfColorMap* colors);

}  // namespace zem::wire
