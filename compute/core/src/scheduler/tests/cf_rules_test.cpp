#include <cmath>

#include "compute/core/src/scheduler/src/cf_rules.hpp"
#include "compute/core/src/scheduler/src/cf_stats.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

const value::Rgba kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

domain::CfRenderStyle fill(value::Rgba color) { return {.backgroundColor = color}; }

cf::CfEvalRule rule(cf::CfRuleKind payload, std::vector<domain::RangePosRaw> ranges, int priority,
                    std::optional<domain::CfRenderStyle> style, bool stop = false) {
  return {std::move(payload), std::move(ranges), std::move(style), priority, stop};
}
cf::kind::CellCompare greater_than(double x) { return {cf::operand::Number{x, domain::CFOperator::greaterThan}}; }
domain::RangePosRaw rows_of(std::uint32_t col, std::uint32_t r1, std::uint32_t r2) { return {kSheet1, r1, col, r2, col}; }

// A column of numbers 1..10 in A and B.
Workbook numbers() {
  Workbook book;
  for (std::uint32_t r = 0; r < 10; ++r) {
    book.put(r, 0, std::to_string(r + 1));
    book.put(r, 1, std::to_string(r + 1));
  }
  return book;
}

std::optional<domain::CfRenderStyle> style_at(const std::vector<CfCellResult>& results, const char* a1) {
  const mirror::CellPosition p = at(a1);
  for (const CfCellResult& r : results) {
    if (r.row == p.row && r.col == p.col) return r.effect.style;
  }
  return std::nullopt;
}

TEST(CfRules, PriorityOrderLayersStylesAndStopIfTrueEndsAClass) {
  Workbook book = numbers();
  domain::CfRenderStyle blue_font{.fontColor = kBlue};
  domain::CfRenderStyle green = fill(kGreen);
  green.fontColor = kBlue;
  const std::vector<cf::CfEvalRule> rules = {
      rule(greater_than(5), {rows_of(0, 0, 9)}, 2, green),
      rule(greater_than(3), {rows_of(0, 0, 9)}, 1, fill(kRed)),
      rule(greater_than(8), {rows_of(0, 0, 9)}, 0, blue_font, true),
      rule(greater_than(0), {rows_of(0, 0, 9)}, 3, fill(kBlue)),
  };
  auto results = evaluate_cf_rules(book.mirror, kSheet1, rules);
  ASSERT_TRUE(results.has_value());
  EXPECT_FALSE(style_at(*results, "A1")->fontColor);
  EXPECT_EQ(style_at(*results, "A1")->backgroundColor, kBlue);  // only the priority-3 rule
  EXPECT_EQ(style_at(*results, "A4")->backgroundColor, kRed);
  // A6: red fill wins over green; the font comes from the green rule.
  EXPECT_EQ(style_at(*results, "A6")->backgroundColor, kRed);
  EXPECT_EQ(style_at(*results, "A6")->fontColor, kBlue);
  // A9: the stop-if-true rule matches, so no later style rule applies.
  EXPECT_EQ(*style_at(*results, "A9"), blue_font);
  EXPECT_EQ(results->size(), 10u);
}

TEST(CfRules, FormulaRulesMoveFromTheirAnchor) {
  Workbook book = numbers();
  for (const char* text : {"A1>5", "=A1>5", "=$A1>5"}) {
    // Over B2:B10 the anchor is B2: at B5 the formula reads A4.
    const std::vector<cf::CfEvalRule> rules = {rule(cf::kind::Formula{text}, {rows_of(1, 1, 9)}, 1, fill(kRed))};
    auto results = evaluate_cf_rules(book.mirror, kSheet1, rules);
    ASSERT_TRUE(results.has_value()) << text;
    EXPECT_FALSE(style_at(*results, "B6")) << text;  // reads A5
    EXPECT_TRUE(style_at(*results, "B7")) << text;   // reads A6
    EXPECT_EQ(results->size(), 4u) << text;
  }
  // A formula that does not parse is tested with no value and never fails.
  const std::vector<cf::CfEvalRule> broken = {rule(cf::kind::Formula{"=A1>"}, {rows_of(1, 0, 9)}, 1, fill(kRed))};
  auto results = evaluate_cf_rules(book.mirror, kSheet1, broken);
  ASSERT_TRUE(results.has_value());
  EXPECT_TRUE(results->empty());
}

TEST(CfRules, RangesBeyondTheSheetAreDropped) {
  Workbook book = numbers();
  // The first range lies below the last row: the anchor is the second range's corner.
  const std::vector<cf::CfEvalRule> rules = {
      rule(cf::kind::Formula{"A1>9"}, {rows_of(1, 500, 600), rows_of(1, 0, 9)}, 1, fill(kRed)),
      rule(greater_than(0), {rows_of(1, 700, 800)}, 0, fill(kBlue), true),
  };
  auto results = evaluate_cf_rules(book.mirror, kSheet1, rules);
  ASSERT_TRUE(results.has_value());
  ASSERT_EQ(results->size(), 1u);
  EXPECT_TRUE(style_at(*results, "B10"));
  EXPECT_TRUE(evaluate_cf_rules(book.mirror, SheetId(9, 9), rules)->empty());
}

TEST(CfRules, LargeRangesCoverStoredCellsOnly) {
  Workbook book = numbers();
  book.put(1'999'999, 0, "x");
  const std::vector<cf::CfEvalRule> rules = {
      rule(cf::kind::Blanks{false}, {rows_of(0, 0, 1'999'999)}, 1, fill(kRed)),
  };
  auto results = evaluate_cf_rules(book.mirror, kSheet1, rules);
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(results->size(), 11u);
}

// Kinds whose tests are not there yet fail the evaluation with their name.
TEST(CfRules, KindsWithoutTestsFailClearly) {
  Workbook book = numbers();
  const std::vector<cf::CfEvalRule> rules = {rule(cf::kind::Top10{}, {rows_of(0, 0, 9)}, 1, fill(kRed))};
  auto results = evaluate_cf_rules(book.mirror, kSheet1, rules);
  ASSERT_FALSE(results.has_value());
  EXPECT_EQ(results.error().message(), "Top10 conditional-format rules cannot be evaluated yet");
}

TEST(CfStats, CountsNumbersTextsAndBooleans) {
  const std::vector<CellValue> values = {num(2),   num(-0.0),    num(4),    txt("abc"), txt("ABC"),  txt("1.5"),
                                         txt("1E3"), txt("-inf"), txt("."), CellValue::boolean(true),
                                         CellValue::error(CellErrorKind::Na), CellValue()};
  const cf::CfRangeStats s = compute_cf_stats(values);
  EXPECT_EQ(s.sorted_numbers, (std::vector<double>{-0.0, 2, 4}));
  EXPECT_EQ(s.count, 3u);
  EXPECT_EQ(s.sum, 6);
  EXPECT_EQ(s.mean, 2);
  EXPECT_EQ(s.std_dev, 2);
  EXPECT_EQ(s.min, 0);
  EXPECT_EQ(s.max, 4);
  EXPECT_EQ(s.number_counts.at(0.0), 1u);
  EXPECT_EQ(s.text_counts.at("ABC"), 2u);
  EXPECT_EQ(s.numeric_text_counts.at(1.5), 1u);
  EXPECT_EQ(s.numeric_text_counts.at(-INFINITY), 1u);
  EXPECT_EQ(s.numeric_text_counts.size(), 2u);  // not 1E3, not "."
  EXPECT_EQ(s.true_count, 1u);
  EXPECT_EQ(compute_cf_stats(std::vector<CellValue>{num(5)}).std_dev, 0);
  EXPECT_EQ(compute_cf_stats({}).count, 0u);
}

}  // namespace
}  // namespace zem::core::scheduler
