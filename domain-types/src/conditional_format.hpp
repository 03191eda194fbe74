#pragma once

// A sheet's conditional format as it is stored: its ranges and its rules,
// texts (operators, periods, colours, formulas) kept as given.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain-types/src/cf_color_scale.hpp"
#include "domain-types/src/cf_data_bar.hpp"
#include "domain-types/src/range_records.hpp"
#include "domain-types/src/sheet_range.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::domain {

struct CFStyle {
  std::optional<std::string> fontColor;
  std::optional<std::string> backgroundColor;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<std::string> numberFormat;
  std::optional<std::string> borderColor;
  std::optional<std::uint32_t> dxfId;

  friend bool operator==(const CFStyle&, const CFStyle&) = default;
};

struct CFIconThreshold {
  std::string type;
  std::optional<std::string> value;
  bool gte = true;

  friend bool operator==(const CFIconThreshold&, const CFIconThreshold&) = default;
};

struct CFCustomIcon {
  std::string iconSet;
  std::uint32_t iconId = 0;

  friend bool operator==(const CFCustomIcon&, const CFCustomIcon&) = default;
};

struct CFIconSet {
  std::string iconSetName;
  std::optional<bool> reverseOrder;
  std::optional<bool> showIconOnly;
  std::vector<CFIconThreshold> thresholds;
  std::vector<std::optional<CFCustomIcon>> customIcons;  // absent: the set's own icon

  friend bool operator==(const CFIconSet&, const CFIconSet&) = default;
};

// What every rule has; lower priorities are applied first.
struct CFRuleHead {
  std::string id;
  std::int32_t priority = 0;
  std::optional<bool> stop_if_true;

  friend bool operator==(const CFRuleHead&, const CFRuleHead&) = default;
};

struct CFCellValueRule {
  CFRuleHead head;
  CFStyle style;
  std::string op;
  json::JsonValue value1;
  std::optional<json::JsonValue> value2;
  std::optional<std::string> text;
  friend bool operator==(const CFCellValueRule&, const CFCellValueRule&) = default;
};
struct CFFormulaRule {
  CFRuleHead head;
  CFStyle style;
  std::string formula;
  std::optional<std::string> text;
  friend bool operator==(const CFFormulaRule&, const CFFormulaRule&) = default;
};
struct CFColorScaleRule {
  CFRuleHead head;
  CFColorScale color_scale;
  friend bool operator==(const CFColorScaleRule&, const CFColorScaleRule&) = default;
};
struct CFDataBarRule {
  CFRuleHead head;
  CFDataBar data_bar;
  friend bool operator==(const CFDataBarRule&, const CFDataBarRule&) = default;
};
struct CFIconSetRule {
  CFRuleHead head;
  CFIconSet icon_set;
  friend bool operator==(const CFIconSetRule&, const CFIconSetRule&) = default;
};
struct CFTop10Rule {
  CFRuleHead head;
  CFStyle style;
  std::uint32_t rank = 10;
  std::optional<bool> percent;
  std::optional<bool> bottom;
  friend bool operator==(const CFTop10Rule&, const CFTop10Rule&) = default;
};
struct CFAboveAverageRule {
  CFRuleHead head;
  CFStyle style;
  bool above_average = true;
  std::optional<bool> equal_average;
  std::optional<std::int32_t> std_dev;
  std::optional<std::string> formula;
  friend bool operator==(const CFAboveAverageRule&, const CFAboveAverageRule&) = default;
};
struct CFDuplicateValuesRule {
  CFRuleHead head;
  CFStyle style;
  std::optional<bool> unique;
  friend bool operator==(const CFDuplicateValuesRule&, const CFDuplicateValuesRule&) = default;
};
struct CFContainsTextRule {
  CFRuleHead head;
  CFStyle style;
  std::string op;
  std::string text;
  std::optional<std::string> formula;
  friend bool operator==(const CFContainsTextRule&, const CFContainsTextRule&) = default;
};
struct CFContainsBlanksRule {
  CFRuleHead head;
  CFStyle style;
  bool blanks = true;
  std::optional<std::string> formula;
  friend bool operator==(const CFContainsBlanksRule&, const CFContainsBlanksRule&) = default;
};
struct CFContainsErrorsRule {
  CFRuleHead head;
  CFStyle style;
  bool errors = true;
  std::optional<std::string> formula;
  friend bool operator==(const CFContainsErrorsRule&, const CFContainsErrorsRule&) = default;
};
struct CFTimePeriodRule {
  CFRuleHead head;
  CFStyle style;
  std::string time_period;
  std::optional<std::string> formula;
  friend bool operator==(const CFTimePeriodRule&, const CFTimePeriodRule&) = default;
};

struct CFRule : std::variant<CFCellValueRule, CFFormulaRule, CFColorScaleRule, CFDataBarRule, CFIconSetRule,
                             CFTop10Rule, CFAboveAverageRule, CFDuplicateValuesRule, CFContainsTextRule,
                             CFContainsBlanksRule, CFContainsErrorsRule, CFTimePeriodRule> {
  using variant::variant;

  const CFRuleHead& head() const {
    return std::visit([](const auto& rule) -> const CFRuleHead& { return rule.head; }, *this);
  }
};

struct ConditionalFormat {
  std::string id;
  std::string sheetId;
  std::vector<SheetRange> ranges;
  std::optional<std::vector<CellIdRange>> rangeIdentities;
  std::vector<CFRule> rules;
  std::optional<bool> pivot;

  friend bool operator==(const ConditionalFormat&, const ConditionalFormat&) = default;
};

}  // namespace zem::domain
