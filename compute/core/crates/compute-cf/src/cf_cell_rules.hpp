#pragma once

// Whether a style rule that looks at one cell applies to it, and how the
// styles of several matching rules are layered.

#include <algorithm>
#include <cmath>
#include <optional>

#include "compute/core/crates/compute-cf/src/cf_rule_kinds.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/cf_render_style.hpp"

namespace zem::cf {

// x and v differ by less than 1e-15 relative to the larger magnitude (absolute
// when both are 0).
inline bool approx_equal(double x, double v) {
  const double m = std::max(std::fabs(x), std::fabs(v));
  const double d = std::fabs(x - v);
  return m == 0 ? d < 1e-15 : d / m < 1e-15;
}

bool matches(const value::CellValue& cell, const kind::CellCompare& rule);
// The rule's formula result for this cell; none never matches.
bool matches(const std::optional<value::CellValue>& formula_result, const kind::Formula& rule);
bool matches(const value::CellValue& cell, const kind::TextMatch& rule);
bool matches(const value::CellValue& cell, const kind::Blanks& rule);
bool matches(const value::CellValue& cell, const kind::Errors& rule);

// Field by field: a's value where a sets it, b's otherwise.
domain::CfRenderStyle merge_render_style(const domain::CfRenderStyle& a, const domain::CfRenderStyle& b);

}  // namespace zem::cf
