#pragma once

// The rectangles a formula reads as written ranges, located and cut to
// their sheet, for the scheduler's range pre-pass. Cells, names, structured
// references and computed references add nothing.

#include <optional>
#include <unordered_set>

#include "compute/core/src/eval/src/context/traits.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"

namespace zem::core::eval {

using RangeRectSet = std::unordered_set<RangeKey, FlatHash<RangeKey>>;

// `sheet` is the formula cell's sheet, none when the store does not hold the
// cell yet. Ranges that cannot be located are left out.
void collect_precedents(std::optional<SheetId> sheet, const mirror::GridLookup& grid, const ASTNode& root,
                        RangeRectSet& out);

}  // namespace zem::core::eval
