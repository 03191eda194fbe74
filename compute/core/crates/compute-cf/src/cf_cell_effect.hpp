#pragma once

// What matching rules do to one cell, and how the results of a cell's rules
// are layered in priority order.

#include <optional>
#include <variant>

#include "compute/core/crates/compute-cf/src/cf_rule_kinds.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/cf_render_style.hpp"

namespace zem::cf {

struct CfCellEffect {
  std::optional<domain::CfRenderStyle> style;

  friend bool operator==(const CfCellEffect&, const CfCellEffect&) = default;
};

using CfStyleTest = std::variant<kind::CellCompare, kind::Formula, kind::TextMatch, kind::Blanks, kind::Errors>;

// A rule that matches gives an effect carrying a copy of its style (no style:
// an effect with nothing set); one that does not gives none.
std::optional<CfCellEffect> evaluate_style_rule(const value::CellValue& cell, const CfStyleTest& test,
                                                const std::optional<domain::CfRenderStyle>& style,
                                                const std::optional<value::CellValue>& formula_result);

// Style rules and visual rules (scales, bars, icons) stop separately.
enum class CfRuleClass : unsigned char { style, visual };

// The effects of one cell's matching rules, fed in priority order. A style set
// by an earlier rule wins field by field; a matching rule with stop-if-true
// ends the later rules of its class for this cell.
class CfCellLayers {
 public:
  bool skips(CfRuleClass rule_class) const { return stopped_[int(rule_class)]; }
  void add(const CfCellEffect& effect, CfRuleClass rule_class, bool stop_if_true);
  bool matched() const { return matched_; }
  const CfCellEffect& effect() const { return effect_; }

 private:
  CfCellEffect effect_;
  bool matched_ = false;
  bool stopped_[2] = {false, false};
};

}  // namespace zem::cf
