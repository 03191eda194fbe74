#include <gtest/gtest.h>

#include <cmath>

#include "domain-types/src/conditional_format_doc_map.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

CFRuleHead head(std::string id, std::int32_t priority, std::optional<bool> stop = std::nullopt) {
  return CFRuleHead{std::move(id), priority, stop};
}

TEST(ConditionalFormatDocMap, FormatEntries) {
  ConditionalFormat f;
  f.id = "cf-1";
  f.sheetId = "s";
  EXPECT_EQ(entries_text(conditional_format_to_doc_map(f)), "id='cf-1'\nsheetId='s'\nranges='[]'\n");
  f.ranges = {{0, 0, 9, 2}, {3, 4, 5, 6}};
  f.pivot = false;
  f.rangeIdentities = std::vector<CellIdRange>{};
  EXPECT_EQ(entries_text(conditional_format_to_doc_map(f)),
            "id='cf-1'\nsheetId='s'\n"
            "ranges='[{\"startRow\":0,\"startCol\":0,\"endRow\":9,\"endCol\":2},"
            "{\"startRow\":3,\"startCol\":4,\"endRow\":5,\"endCol\":6}]'\npivot=false\nrangeIdentities='[]'\n");
  f.rangeIdentities = std::vector<CellIdRange>{{"a", "b"}};
  EXPECT_EQ(*find_doc_entry(conditional_format_to_doc_map(f), "rangeIdentities"),
            DocValue(R"([{"topLeftCellId":"a","bottomRightCellId":"b"}])"));
  EXPECT_EQ(conditional_format_from_doc_map(through_document(conditional_format_to_doc_map(f))), f);
}

TEST(ConditionalFormatDocMap, RuleEntriesByKind) {
  CFStyle bold;
  bold.bold = true;
  CFIconSet icons;
  icons.iconSetName = "3Arrows";
  icons.customIcons = {CFCustomIcon{"3Flags", 1}, std::nullopt};
  icons.thresholds = {{"percent", "33", true}, {"num", std::nullopt, false}};
  CFColorPoint tinted{"min", std::nullopt, "#FF0000", std::nullopt, std::nan(""), std::nullopt, std::nullopt};
  CFColorPoint top{"max", json::JsonValue(std::uint64_t(5)), "#00FF00", 4, std::nullopt, std::nullopt, true};

  const struct {
    CFRule rule;
    const char* text;
  } cases[] = {
      {CFTop10Rule{head("r1", 2), bold, 10, std::nullopt, false},
       "type='top10'\nid='r1'\npriority=2\nstopIfTrue=null\nrank=10\npercent=null\nbottom=false\n"
       "style='{\"bold\":true}'\n"},
      {CFCellValueRule{head("r2", 1, true), {}, "between", json::JsonValue(std::uint64_t(5)), json::JsonValue("5"),
                       std::nullopt},
       "type='cellValue'\nid='r2'\npriority=1\nstopIfTrue=true\noperator='between'\nvalue1=5\nvalue2='5'\n"
       "style='{}'\n"},
      {CFCellValueRule{head("r3", -1), {}, "equal", json::JsonValue(json::JsonValue::Array{json::JsonValue(true)}),
                       std::nullopt, "t"},
       "type='cellValue'\nid='r3'\npriority=-1\nstopIfTrue=null\noperator='equal'\nvalue1='[true]'\nstyle='{}'\n"
       "text='t'\n"},
      {CFFormulaRule{head("r4", 0), {}, "=A1>0", std::nullopt},
       "type='formula'\nid='r4'\npriority=0\nstopIfTrue=null\nformula='=A1>0'\nstyle='{}'\n"},
      {CFContainsBlanksRule{head("r5", 3), {}, true, std::nullopt},
       "type='containsBlanks'\nid='r5'\npriority=3\nstopIfTrue=null\nblanks=true\nstyle='{}'\nformula=null\n"},
      {CFAboveAverageRule{head("r6", 4), {}, false, std::nullopt, -1, "=x"},
       "type='aboveAverage'\nid='r6'\npriority=4\nstopIfTrue=null\naboveAverage=false\nequalAverage=null\n"
       "stdDev=-1\nstyle='{}'\nformula='=x'\n"},
      {CFColorScaleRule{head("r7", 5), CFColorScale{tinted, std::nullopt, top}},
       "type='colorScale'\nid='r7'\npriority=5\nstopIfTrue=null\n"
       "colorScale='{\"minPoint\":{\"type\":\"min\",\"color\":\"#FF0000\",\"colorTint\":null},"
       "\"maxPoint\":{\"type\":\"max\",\"value\":5,\"color\":\"#00FF00\",\"colorTheme\":4,\"colorAuto\":true}}'\n"},
      {CFIconSetRule{head("r8", 6), icons},
       "type='iconSet'\nid='r8'\npriority=6\nstopIfTrue=null\n"
       "iconSet='{\"iconSetName\":\"3Arrows\",\"thresholds\":[{\"type\":\"percent\",\"value\":\"33\",\"gte\":true},"
       "{\"type\":\"num\",\"gte\":false}],\"customIcons\":[{\"iconSet\":\"3Flags\",\"iconId\":1},null]}'\n"},
      {CFIconSetRule{head("r9", 7), CFIconSet{"5Quarters", true, std::nullopt, {}, {}}},
       "type='iconSet'\nid='r9'\npriority=7\nstopIfTrue=null\n"
       "iconSet='{\"iconSetName\":\"5Quarters\",\"reverseOrder\":true}'\n"},
      {CFTimePeriodRule{head("r10", 8), {}, "last7Days", std::nullopt},
       "type='timePeriod'\nid='r10'\npriority=8\nstopIfTrue=null\ntimePeriod='last7Days'\nstyle='{}'\n"
       "formula=null\n"},
  };
  for (const auto& c : cases) {
    const DocEntries entries = cf_rule_to_doc_map(c.rule);
    EXPECT_EQ(entries_text(entries), c.text);
    const auto read = cf_rule_from_doc_map(through_document(entries));
    ASSERT_TRUE(read.has_value()) << c.text;
    // An array operand and a NaN tint are stored as text and null: they do not read back as written.
    if (std::string(c.text).find("[true]") == std::string::npos && c.rule.index() != 2) {
      EXPECT_EQ(*read, c.rule) << c.text;
    }
  }
}

TEST(ConditionalFormatDocMap, OtherKindsRoundTrip) {
  CFStyle style;
  style.fontColor = "#112233";
  style.dxfId = 0;
  CFDataBar bar;
  bar.minPoint = {"min", std::nullopt, "#000000", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  bar.maxPoint = {"max", std::nullopt, "#000000", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  bar.positiveColor = "#638EC6";
  bar.gradient = false;
  bar.extId = "{X}";
  const CFRule rules[] = {CFDataBarRule{head("a", 1), bar},
                          CFDuplicateValuesRule{head("b", 2), style, true},
                          CFContainsTextRule{head("c", 3, false), style, "beginsWith", "ab", "=LEFT(A1,2)=\"ab\""},
                          CFContainsErrorsRule{head("d", 4), {}, false, std::nullopt}};
  for (const CFRule& rule : rules) EXPECT_EQ(cf_rule_from_doc_map(through_document(cf_rule_to_doc_map(rule))), rule);
  EXPECT_EQ(cf_rule_from_doc_map({{"type", DocValue("unknown")}}), std::nullopt);
  EXPECT_EQ(cf_style_to_json(CFStyle{}), DocValue("{}"));
}

}  // namespace
}  // namespace zem::domain
