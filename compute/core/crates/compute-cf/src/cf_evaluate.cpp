#include "compute/core/crates/compute-cf/src/cf_evaluate.hpp"

#include <type_traits>
#include <variant>

namespace zem::cf {
namespace {

template <class K>
constexpr std::string_view kind_name() {
  if constexpr (std::is_same_v<K, kind::Top10>) return "Top10";
  else if constexpr (std::is_same_v<K, kind::AboveAverage>) return "AboveAverage";
  else if constexpr (std::is_same_v<K, kind::DuplicateValues>) return "DuplicateValues";
  else if constexpr (std::is_same_v<K, kind::TimePeriod>) return "TimePeriod";
  else if constexpr (std::is_same_v<K, kind::ColorScale>) return "ColorScale";
  else if constexpr (std::is_same_v<K, kind::DataBar>) return "DataBar";
  else {
    static_assert(std::is_same_v<K, kind::IconSet>);
    return "IconSet";
  }
}

}  // namespace

std::string CfKindNotBuilt::message() const {
  return std::string(kind) + " conditional-format rules cannot be evaluated yet";
}

std::expected<std::optional<CfCellEffect>, CfKindNotBuilt> evaluate_cf_rule(
    const value::CellValue& cell, const CfEvalRule& rule, const CfRangeStats&,
    const std::optional<value::CellValue>& formula_result, std::chrono::year_month_day) {
  return std::visit(
      [&](const auto& payload) -> std::expected<std::optional<CfCellEffect>, CfKindNotBuilt> {
        using K = std::remove_cvref_t<decltype(payload)>;
        if constexpr (std::is_constructible_v<CfStyleTest, const K&>) {
          return evaluate_style_rule(cell, CfStyleTest(payload), rule.style, formula_result);
        } else {
          return std::unexpected(CfKindNotBuilt{kind_name<K>()});
        }
      },
      rule.payload);
}

}  // namespace zem::cf
