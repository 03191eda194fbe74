#include <gtest/gtest.h>

#include <map>

#include "compute/core/crates/compute-fill/src/autofill.hpp"

namespace zem::domain {
struct CellFormat {
  int id;
};
}  // namespace zem::domain

namespace zem::fill {
namespace {

using value::CellValue;

CellValue n(double x) { return CellValue::number(x); }
CellValue t(const char* s) { return CellValue::text(s); }

// Cells given as {row, col, value} fill the source range; the rest of it is empty.
FillInput input(FillRect source, FillRect target, std::vector<std::tuple<std::uint32_t, std::uint32_t, CellValue>> cells,
                FillDirection direction = FillDirection::down, FillMode mode = FillMode::detect) {
  FillInput in;
  in.source = source;
  in.target = target;
  in.direction = direction;
  in.mode = mode;
  for (std::uint32_t r = source.start_row; r <= source.end_row; ++r)
    for (std::uint32_t c = source.start_col; c <= source.end_col; ++c) {
      FillSourceCell cell;
      cell.row = r;
      cell.col = c;
      for (const auto& [row, col, v] : cells)
        if (row == r && col == c) cell.value = v;
      in.source_cells.push_back(std::move(cell));
    }
  return in;
}

// The value writes as "row,col=value".
std::vector<std::string> values_of(const FillResult& result) {
  std::vector<std::string> out;
  for (const FillCellWrite& w : result.writes)
    if (const auto* v = std::get_if<ValueWrite>(&w.write))
      out.push_back(std::to_string(w.row) + "," + std::to_string(w.col) + "=" + value::cell_literal(v->value));
  return out;
}

FillResult run(const FillInput& in) {
  auto result = autofill(in);
  EXPECT_TRUE(result.has_value()) << result.error();
  return result ? std::move(*result) : FillResult{};
}

TEST(Autofill, ContinuesAndRepeatsLines) {
  struct Case {
    const char* name;
    FillInput in;
    std::vector<std::string> values;
  };
  FillInput series_mode = input({0, 0, 0, 0}, {0, 0, 3, 0}, {{0, 0, n(5)}}, FillDirection::down, FillMode::series);
  series_mode.step_value = 2;
  FillInput hidden = input({0, 0, 1, 0}, {0, 0, 4, 0}, {{0, 0, n(1)}, {1, 0, n(2)}});
  hidden.hidden_rows = {3};
  const std::vector<Case> cases = {
      {"number series down", input({0, 0, 1, 0}, {0, 0, 4, 0}, {{0, 0, n(1)}, {1, 0, n(2)}}),
       {"2,0=3", "3,0=4", "4,0=5"}},
      {"number series up", input({3, 0, 4, 0}, {0, 0, 4, 0}, {{3, 0, n(1)}, {4, 0, n(2)}}, FillDirection::up),
       {"0,0=-2", "1,0=-1", "2,0=0"}},
      {"single number copied", input({0, 0, 0, 0}, {0, 0, 2, 0}, {{0, 0, n(7)}}), {"1,0=7", "2,0=7"}},
      {"series mode with a step", series_mode, {"1,0=7", "2,0=9", "3,0=11"}},
      {"copy mode", input({0, 0, 1, 0}, {0, 0, 5, 0}, {{0, 0, t("x")}, {1, 0, t("y")}}, FillDirection::down, FillMode::copy),
       {"2,0=x", "3,0=y", "4,0=x", "5,0=y"}},
      {"hidden row skipped", hidden, {"2,0=3", "4,0=4"}},
      {"text with numbers", input({0, 0, 0, 0}, {0, 0, 2, 0}, {{0, 0, t("Item 9")}}), {"1,0=Item 10", "2,0=Item 11"}},
      {"day names", input({0, 0, 0, 0}, {0, 0, 0, 2}, {{0, 0, t("Friday")}}, FillDirection::right),
       {"0,1=Saturday", "0,2=Sunday"}},
      {"month names left", input({0, 2, 0, 2}, {0, 0, 0, 2}, {{0, 2, t("Jan")}}, FillDirection::left),
       {"0,0=Nov", "0,1=Dec"}},
      {"dates by month", input({0, 0, 0, 0}, {0, 0, 2, 0}, {{0, 0, n(45322)}}, FillDirection::down, FillMode::months),
       {"1,0=45351", "2,0=45380"}},
      {"target equal to source", input({0, 0, 1, 0}, {0, 0, 1, 0}, {{0, 0, n(1)}, {1, 0, n(2)}}), {}},
      {"wider target repeats lines", input({0, 0, 0, 1}, {0, 0, 1, 3}, {{0, 0, n(1)}, {0, 1, n(2)}}, FillDirection::right),
       {"0,2=3", "0,3=4", "1,0=3", "1,1=4", "1,2=5", "1,3=6"}},
  };
  for (const Case& c : cases) EXPECT_EQ(values_of(run(c.in)), c.values) << c.name;
}

TEST(Autofill, ReportsThePatternOfTheFirstLineAndCountsWrites) {
  const FillResult result = run(input({0, 0, 1, 0}, {0, 0, 4, 0}, {{0, 0, n(1)}, {1, 0, n(2)}}));
  EXPECT_EQ(result.pattern.type, FillPatternType::date);
  EXPECT_EQ(result.pattern.step, 1.0);
  EXPECT_EQ(result.filled_cell_count, 3u);
  EXPECT_TRUE(result.warnings.empty());
}

TEST(Autofill, MergedTargetWarnsOnceAndWritesOnlyTheMergesFirstCell) {
  FillInput in = input({0, 0, 0, 0}, {0, 0, 5, 0}, {{0, 0, n(4)}});
  in.merges = {{2, 0, 3, 0}, {5, 0, 6, 0}};
  const FillResult result = run(in);
  EXPECT_EQ(result.warnings, (std::vector<FillWarning>{{FillWarningKind::mergedCellsInTarget, 0, 0, 0}}));
  EXPECT_EQ(values_of(result), (std::vector<std::string>{"1,0=4", "2,0=4", "4,0=4", "5,0=4"}));
}

TEST(Autofill, FormulasShiftAndWarnWhenAReferenceLeavesTheSheet) {
  FillInput in = input({1, 0, 1, 0}, {0, 0, 2, 0}, {}, FillDirection::up);
  FillSourceCell& cell = in.source_cells[0];
  cell.formula = std::make_shared<const FillFormula>(FillFormula{
      "={0}+{1}", {parser::identity_ref::Cell{{}, false, false}, parser::identity_ref::Cell{{}, true, true}}});
  cell.ref_positions = {{0, {0, 4}}, {0, {7, 7}}};
  auto format = std::make_shared<const domain::CellFormat>(domain::CellFormat{3});
  cell.format = format;
  const FillResult result = run(in);
  // Up from row 1 to row 0: the relative reference at row 0 cannot move.
  ASSERT_EQ(result.writes.size(), 2u);
  const auto& formula = std::get<FormulaWrite>(result.writes[0].write);
  EXPECT_EQ(formula.formula, cell.formula);
  EXPECT_TRUE(formula.shifted[0].invalid);
  EXPECT_FALSE(formula.shifted[1].invalid);
  EXPECT_EQ(formula.shifted[1].row, 7u);
  EXPECT_EQ(std::get<FormatWrite>(result.writes[1].write).format, format);
  EXPECT_EQ(result.warnings, (std::vector<FillWarning>{{FillWarningKind::formulaRefOutOfBounds, 0, 0, 0}}));
  EXPECT_EQ(result.filled_cell_count, 1u);

  in.direction = FillDirection::down;
  in.target = {1, 0, 2, 0};
  const FillResult down_result = run(in);
  const auto& down = std::get<FormulaWrite>(down_result.writes[0].write);
  EXPECT_EQ(down.shifted[0].row, 1u);
  EXPECT_EQ(down.shifted[0].col, 4u);
}

TEST(Autofill, ModesChooseWhatIsWritten) {
  FillInput in = input({0, 0, 0, 0}, {0, 0, 1, 0}, {{0, 0, n(1)}});
  in.source_cells[0].format = std::make_shared<const domain::CellFormat>(domain::CellFormat{1});
  auto kinds = [&](FillMode mode) {
    in.mode = mode;
    std::string out;
    for (const FillCellWrite& w : run(in).writes) out += "VFm"[w.write.index()];
    return out;
  };
  EXPECT_EQ(kinds(FillMode::detect), "Vm");
  EXPECT_EQ(kinds(FillMode::formats), "m");
  EXPECT_EQ(kinds(FillMode::values), "V");
  in.mode = FillMode::formats;
  EXPECT_EQ(run(in).filled_cell_count, 0u);
}

TEST(Autofill, WordsMapToModesAndDirections) {
  EXPECT_EQ(fill_mode_from_word("WithoutFormats"), FillMode::withoutFormats);
  EXPECT_EQ(fill_mode_from_word("growthTrend"), FillMode::growthTrend);
  EXPECT_EQ(fill_mode_from_word("sideways"), FillMode::detect);
  EXPECT_EQ(fill_direction_from_word("LEFT"), FillDirection::left);
  EXPECT_EQ(fill_direction_from_word("diagonal"), FillDirection::down);
}

TEST(Autofill, FillsAWholeColumnInBoundedWork) {
  const FillInput in = input({0, 0, 1, 0}, {0, 0, 1048575, 0}, {{0, 0, n(1)}, {1, 0, n(2)}});
  const FillResult result = run(in);
  ASSERT_EQ(result.writes.size(), 1048574u);
  EXPECT_EQ(std::get<ValueWrite>(result.writes.back().write).value, n(1048576));
}

TEST(Autofill, RefusesRangesOffTheSheetOrTooLarge) {
  FillInput in = input({0, 0, 0, 0}, {0, 0, 1048576, 0}, {{0, 0, n(1)}});
  EXPECT_EQ(autofill(in).error(), "Fill range is off the sheet: rows 0 to 1048576, columns 0 to 0");
  in.target = {0, 0, 1048575, 16383};
  EXPECT_EQ(autofill(in).error(), "Fill target too large: 17179869184 cells, at most 4194304");
  in.target = {5, 0, 2, 0};
  EXPECT_TRUE(autofill(in)->writes.empty());
}

}  // namespace
}  // namespace zem::fill
