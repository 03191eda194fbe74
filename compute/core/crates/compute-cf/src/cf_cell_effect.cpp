#include "compute/core/crates/compute-cf/src/cf_cell_effect.hpp"

#include <concepts>
#include <type_traits>

#include "compute/core/crates/compute-cf/src/cf_cell_rules.hpp"

namespace zem::cf {

std::optional<CfCellEffect> evaluate_style_rule(const value::CellValue& cell, const CfStyleTest& test,
                                                const std::optional<domain::CfRenderStyle>& style,
                                                const std::optional<value::CellValue>& formula_result) {
  const bool match = std::visit(
      [&](const auto& rule) {
        if constexpr (std::same_as<std::remove_cvref_t<decltype(rule)>, kind::Formula>) {
          return matches(formula_result, rule);
        } else {
          return matches(cell, rule);
        }
      },
      test);
  if (!match) return std::nullopt;
  return CfCellEffect{style};
}

void CfCellLayers::add(const CfCellEffect& effect, CfRuleClass rule_class, bool stop_if_true) {
  if (!matched_) {
    effect_ = effect;
  } else if (effect.style) {
    effect_.style = effect_.style ? merge_render_style(*effect_.style, *effect.style) : effect.style;
  }
  matched_ = true;
  if (stop_if_true) stopped_[int(rule_class)] = true;
}

}  // namespace zem::cf
