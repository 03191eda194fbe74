// Stored conditional formats turned into evaluator rules, and the outcomes
// kept per sheet for rendering.

#include <gtest/gtest.h>

#include "compute/core/src/storage/src/render/cf_rules.hpp"
#include "compute/core/src/storage/tests/render_engine.hpp"
#include "compute/core/src/storage/src/features/cf_writing.hpp"

namespace zem::core::store {
namespace {

using namespace domain;
using value::CellValue;

CFRuleHead head(std::int32_t priority) { return CFRuleHead{"r" + std::to_string(priority), priority, std::nullopt}; }

ConditionalFormat format_of(std::vector<CFRule> rules, std::string sheet_text) {
  ConditionalFormat format;
  format.id = "cf";
  format.sheetId = std::move(sheet_text);
  format.ranges = {{4, 3, 1, 1}};  // written backwards
  format.rules = std::move(rules);
  return format;
}

std::vector<cf::CfEvalRule> rules_of(RenderEngine& e, std::vector<CFRule> rules) {
  const ConditionalFormat formats[] = {format_of(std::move(rules), e.hex())};
  return build_cf_eval_rules(formats, e.state.mirror, render_sheet);
}

TEST(CfRules, StoredRulesBecomeEvaluatorRules) {
  RenderEngine e(6, 6, {placed(1, 1, CellValue::number(1)), placed(4, 3, CellValue::number(2))});
  CFCellValueRule between{head(2), {}, "between", json::JsonValue(5.0), json::JsonValue(10.0), std::nullopt};
  CFCellValueRule unknown_op{head(1), {}, "bigger", json::JsonValue(1.0), std::nullopt, std::nullopt};
  CFIconSetRule icons{head(3), {"4Rating", std::nullopt, true, {{"number", "7", true}}, {}}};
  CFIconSetRule no_icons{head(4), {"NoIcons", std::nullopt, std::nullopt, {}, {}}};
  CFIconSetRule unknown_set{head(5), {"Sparkles", std::nullopt, std::nullopt, {}, {}}};
  CFDataBarRule bar{head(6), {}};
  bar.data_bar.minPoint.type = "min";
  bar.data_bar.maxPoint.type = "whatever";
  bar.data_bar.maxPoint.value = json::JsonValue(9.0);
  bar.data_bar.positiveColor = "#638EC6";
  bar.data_bar.minPoint.color = bar.data_bar.maxPoint.color = "#000000";
  const auto rules = rules_of(e, {between, unknown_op, icons, no_icons, unknown_set, bar});
  ASSERT_EQ(rules.size(), 5u);  // the unknown operator does not convert

  const auto& first = rules[0];
  EXPECT_EQ(first.priority, 2);
  EXPECT_EQ(first.ranges, (std::vector<RangePosRaw>{{render_sheet, 1, 1, 4, 3}}));
  const auto& compare = std::get<cf::kind::CellCompare>(first.payload);
  const auto& range = std::get<cf::operand::Between>(compare.operand);
  EXPECT_EQ(range.low, 5);
  EXPECT_EQ(range.high, 10);

  const auto& rating = std::get<cf::kind::IconSet>(rules[1].payload);
  EXPECT_EQ(rating.name, CFIconSetName::rating4);
  EXPECT_TRUE(rating.show_icon_only);
  std::vector<double> thresholds;
  for (const auto& t : rating.thresholds) thresholds.push_back(t.value.value_or(-1));
  EXPECT_EQ(thresholds, (std::vector<double>{25, 50, 75}));  // stored thresholds are not consulted
  EXPECT_EQ(rating.thresholds[0].type, CFValueType::percent);
  EXPECT_TRUE(std::get<cf::kind::IconSet>(rules[2].payload).thresholds.empty());
  EXPECT_EQ(std::get<cf::kind::IconSet>(rules[3].payload).name, CFIconSetName::arrows3);
  EXPECT_EQ(std::get<cf::kind::IconSet>(rules[3].payload).thresholds.size(), 2u);

  const auto& data_bar = std::get<cf::kind::DataBar>(rules[4].payload);
  EXPECT_TRUE(data_bar.show_value);
  EXPECT_EQ(data_bar.direction, CFDataBarDirection::leftToRight);
  EXPECT_EQ(data_bar.min_length, 10);
  EXPECT_EQ(data_bar.max_length, 90);
  EXPECT_EQ(data_bar.max.type, CFValueType::number);
}

TEST(CfRules, RangesFollowTheirCellsAndFallBackToStoredRectangles) {
  RenderEngine e(6, 6, {placed(1, 1, CellValue::number(1)), placed(4, 3, CellValue::number(2))});
  CFContainsBlanksRule blanks{head(1), {}, true, std::nullopt};
  ConditionalFormat by_cells = format_of({blanks}, e.hex());
  // The bottom-right cell above the top-left one still gives an ordered rectangle.
  by_cells.rangeIdentities = std::vector<CellIdRange>{{id_text(cell_at(4, 3).value), id_text(cell_at(1, 1).value)}};
  ConditionalFormat gone = format_of({blanks}, "not a sheet");
  gone.rangeIdentities = std::vector<CellIdRange>{{id_text(0x999), id_text(cell_at(1, 1).value)}};
  const ConditionalFormat formats[] = {by_cells, gone};
  const auto rules = build_cf_eval_rules(formats, e.state.mirror, render_sheet);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].ranges, (std::vector<RangePosRaw>{{render_sheet, 1, 1, 4, 3}}));
  EXPECT_EQ(rules[1].ranges, (std::vector<RangePosRaw>{{render_sheet, 1, 1, 4, 3}}));
  EXPECT_EQ(resolve_cell_position(e.state.mirror, e.hex(), id_text(cell_at(4, 3).value)), std::pair(4u, 3u));
  EXPECT_EQ(resolve_cell_position(e.state.mirror, "x", id_text(cell_at(4, 3).value)), std::nullopt);
}

TEST(CfRules, StylesPointsAndValueTexts) {
  CFStyle stored;
  stored.fontColor = "#FF0000";
  stored.backgroundColor = "not a colour";
  stored.underline = false;
  stored.numberFormat = "0.0";
  const CfRenderStyle style = convert_cf_style(stored);
  EXPECT_EQ(style.fontColor, (value::Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(style.backgroundColor.has_value());
  EXPECT_EQ(style.underlineType, UnderlineType::none);
  EXPECT_EQ(style.numberFormat, "0.0");
  EXPECT_FALSE(convert_cf_style(CFStyle{}).underlineType.has_value());

  const CFColorPointWire point = convert_cf_point({"percentile", json::JsonValue(true), "#00FF00"});
  EXPECT_EQ(point.type, CFValueType::percentile);
  EXPECT_EQ(point.value, "true");
  EXPECT_EQ(point.color, "#00FF00");
  EXPECT_EQ(convert_cf_point({"bogus", std::nullopt, ""}).type, CFValueType::number);

  EXPECT_EQ(cf_value_text(json::JsonValue()), "");
  EXPECT_EQ(cf_value_text(json::JsonValue(false)), "false");
  EXPECT_EQ(cf_value_text(json::JsonValue(5.0)), "5.0");
  EXPECT_EQ(cf_value_text(json::JsonValue(std::uint64_t(10))), "10");
  EXPECT_EQ(cf_value_text(json::JsonValue("x\"y")), "x\"y");
  EXPECT_EQ(cf_value_text(json::JsonValue(json::JsonValue::Array{json::JsonValue(1.5), json::JsonValue("a")})),
            R"([1.5,"a"])");
}

TEST(CfRules, SheetOutcomesAreReplacedWhole) {
  RenderEngine e(3, 3, {placed(0, 0, CellValue::number(1))});
  CFContainsBlanksRule blanks{head(1), {}, true, std::nullopt};
  {
    auto txn = e.doc().write();
    write_cf(txn, e.feature(txn, "conditionalFormat"), format_of({blanks}, e.hex()));
  }
  std::size_t calls = 0;
  const CfRulesEvaluator evaluator = [&](const EngineState&, cell::SheetId sheet, std::span<const cf::CfEvalRule> rules)
      -> std::expected<std::vector<CfCellResult>, ComputeError> {
    ++calls;
    EXPECT_EQ(sheet, render_sheet);
    EXPECT_EQ(rules.size(), 1u);
    CfCellResult first{1, 1};
    first.color_scale = value::Rgba{1, 1, 1, 255};
    CfCellResult later{1, 1};
    later.color_scale = value::Rgba{2, 2, 2, 255};
    return std::vector<CfCellResult>{first, CfCellResult{2, 2}, later};
  };
  ASSERT_TRUE(evaluate_sheet_conditional_formats(e.state, e.state.render, render_sheet, evaluator).has_value());
  const SheetCfResults* kept = sheet_cf_results(e.state.render, render_sheet);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->size(), 2u);
  EXPECT_EQ(kept->find(cell_position_key(1, 1))->value.color_scale, (value::Rgba{2, 2, 2, 255}));

  // An evaluator that cannot run leaves nothing stale behind.
  const CfRulesEvaluator refusing = [](const EngineState&, cell::SheetId, std::span<const cf::CfEvalRule>)
      -> std::expected<std::vector<CfCellResult>, ComputeError> {
    return std::unexpected(ComputeError{ComputeError::Kind::Eval, "Top10 conditional-format rules cannot be evaluated yet"});
  };
  auto failed = evaluate_sheet_conditional_formats(e.state, e.state.render, render_sheet, refusing);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(display(failed.error()), "Evaluation error: Top10 conditional-format rules cannot be evaluated yet");
  EXPECT_EQ(sheet_cf_results(e.state.render, render_sheet), nullptr);

  ASSERT_TRUE(evaluate_sheet_conditional_formats(e.state, e.state.render, render_sheet, evaluator).has_value());
  {
    auto txn = e.doc().write();
    txn.remove(e.feature(txn, "conditionalFormat"), "cf");
  }
  ASSERT_TRUE(evaluate_sheet_conditional_formats(e.state, e.state.render, render_sheet, evaluator).has_value());
  EXPECT_EQ(sheet_cf_results(e.state.render, render_sheet), nullptr);
  EXPECT_EQ(calls, 2u);  // not asked without rules
}

TEST(CfRules, TheSchedulersEvaluationStylesTheCellsARuleMatches) {
  RenderEngine e(5, 5, {placed(1, 1, CellValue::number(1)), placed(2, 1, CellValue::number(7))});
  CFCellValueRule above{head(1), {}, "greaterThan", json::JsonValue(5.0), std::nullopt, std::nullopt};
  above.style.bold = true;
  {
    auto txn = e.doc().write();
    write_cf(txn, e.feature(txn, "conditionalFormat"), format_of({above}, e.hex()));
  }
  ASSERT_TRUE(evaluate_sheet_conditional_formats(e.state, e.state.render, render_sheet, evaluate_cf_rules_now)
                  .has_value());
  const SheetCfResults* kept = sheet_cf_results(e.state.render, render_sheet);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->size(), 1u);
  ASSERT_NE(kept->find(cell_position_key(2, 1)), nullptr);
  EXPECT_TRUE(kept->find(cell_position_key(2, 1))->value.style->bold.value_or(false));
}

}  // namespace
}  // namespace zem::core::store
