#pragma once

// Which conditional-format rules of one sheet apply to which cells, over the
// values the mirror holds now: each rule's statistics gathered once, rule
// formulas parsed once at their anchor and moved to each cell, rules taken
// by priority with stop-if-true per class, matching rules layered.

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_evaluate.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

struct CfCellResult {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  cf::CfCellEffect effect;
  friend bool operator==(const CfCellResult&, const CfCellResult&) = default;
};

// Ranges larger than this are read from the column store, empty cells left out.
inline constexpr std::uint64_t kCfCellByCellLimit = 1'000'000;

// The cells some rule matched, in no particular order; empty for a sheet the
// mirror does not hold. Fails only when a rule of a kind the rule tests do
// not cover yet reaches a cell.
std::expected<std::vector<CfCellResult>, cf::CfKindNotBuilt> evaluate_cf_rules(const mirror::DocMirror& mirror,
                                                                               cell::SheetId sheet,
                                                                               std::span<const cf::CfEvalRule> rules);

}  // namespace zem::core::scheduler
