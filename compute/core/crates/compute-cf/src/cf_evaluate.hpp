#pragma once

// One converted rule against one cell: whether it applies, and what it does.

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-cf/src/cf_cell_effect.hpp"
#include "compute/core/crates/compute-cf/src/cf_eval_rule.hpp"
#include "compute/core/crates/compute-cf/src/cf_range_stats.hpp"

namespace zem::cf {

// A rule kind whose test the engine does not have yet: the cell cannot be
// judged, so the caller must not treat it as unmatched.
struct CfKindNotBuilt {
  std::string_view kind;
  std::string message() const;
  friend bool operator==(const CfKindNotBuilt&, const CfKindNotBuilt&) = default;
};

// Pure. formula_result is the rule's formula evaluated for this cell (Formula
// rules only); stats are the rule's ranges' statistics; today is the date the
// whole evaluation uses.
std::expected<std::optional<CfCellEffect>, CfKindNotBuilt> evaluate_cf_rule(
    const value::CellValue& cell, const CfEvalRule& rule, const CfRangeStats& stats,
    const std::optional<value::CellValue>& formula_result, std::chrono::year_month_day today);

}  // namespace zem::cf
