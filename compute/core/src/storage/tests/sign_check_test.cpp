#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/engine/sign_check.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"
#include "domain-types/src/sign_check_json.hpp"

namespace zem::core::store {
namespace {

using domain::SignCheckOptions;
using domain::SignCheckReport;
using value::CellValue;

const cell::SheetId kSheet(0x10);

struct Cell {
  std::uint32_t row, col;
  CellValue value;
};

class SignCheck : public ::testing::Test {
 protected:
  void load(const std::vector<Cell>& cells, std::uint32_t rows = 40, std::uint32_t cols = 30) {
    domain::WorkbookSnapshot snapshot;
    snapshot.sheets.push_back(domain::SheetSnapshot{id_text(0x10), "Data", rows, cols, {}});
    doc::u128 id = 0x1000;
    for (const Cell& c : cells) snapshot.sheets.back().cells.push_back(cell_data(id++, c.row, c.col, c.value));
    auto built = build_engine_from_snapshot(std::move(snapshot));
    ASSERT_TRUE(built.has_value()) << display(built.error());
    state_ = std::move(built->state);
  }

  // Numbers down one column from row 0.
  void load_column(std::uint32_t col, const std::vector<double>& values) {
    std::vector<Cell> cells;
    for (std::uint32_t r = 0; r < values.size(); ++r) cells.push_back({r, col, CellValue::number(values[r])});
    load(cells);
  }

  SignCheckReport check(SignCheckOptions options = {}, std::uint32_t r0 = 0, std::uint32_t c0 = 0,
                        std::uint32_t r1 = UINT32_MAX, std::uint32_t c1 = UINT32_MAX,
                        std::vector<MergedArea> merges = {}) {
    auto report = sign_check(state_, kSheet, r0, c0, r1, c1, options, merges);
    EXPECT_TRUE(report.has_value()) << display(report.error());
    return report.value_or(SignCheckReport{});
  }

  // Each anomaly as "cell:disagreement:neighbour cells".
  static std::vector<std::string> summary(const SignCheckReport& report) {
    std::vector<std::string> out;
    for (const auto& a : report.anomalies) {
      std::string line = a.cell + ":" + std::to_string(a.disagreement).substr(0, 4) + ":";
      for (const auto& n : a.neighbors) line += n.cell + ",";
      out.push_back(line);
    }
    return out;
  }

  EngineState state_;
};

TEST_F(SignCheck, FlagsTheNegativeAmongPositivesWithNeighboursByDistance) {
  load_column(0, {10, 12, -11, 9, 14});
  const SignCheckReport report = check();
  EXPECT_EQ(domain::serialize_sign_check_report(report),
            R"({"cellsChecked":5,"anomalies":[{"row":2,"col":0,"cell":"A3","value":-11.0,"disagreement":1.0,)"
            R"("neighbors":[{"cell":"A2","value":12.0},{"cell":"A4","value":9.0},{"cell":"A1","value":10.0},)"
            R"({"cell":"A5","value":14.0}]}]})");
  // The same column read along rows has no neighbours; an unknown axis none at all.
  for (const char* axis : {"row", "Column", "columns", ""}) {
    const SignCheckReport along = check({axis, std::nullopt});
    EXPECT_EQ(along.cellsChecked, 5u) << axis;
    EXPECT_TRUE(along.anomalies.empty()) << axis;
  }
  EXPECT_TRUE(check({std::nullopt, 0u}).anomalies.empty());
  // A window larger than any line takes every number of the line.
  EXPECT_EQ(summary(check({"both", UINT32_MAX})), std::vector<std::string>{"A3:1.00:A2,A4,A1,A5,"});
}

TEST_F(SignCheck, ExactlyHalfIsNotFlaggedAndTiesSortByPosition) {
  load({{0, 0, CellValue::number(5)}, {0, 1, CellValue::number(6)}, {0, 2, CellValue::number(-7)},
        {0, 3, CellValue::number(8)}});
  EXPECT_EQ(summary(check({"row", 1u})), (std::vector<std::string>{"C1:1.00:B1,D1,", "D1:1.00:C1,"}));
}

TEST_F(SignCheck, BothAxesPoolColumnThenRowNeighbours) {
  load({{0, 0, CellValue::number(10)}, {1, 0, CellValue::number(12)}, {2, 0, CellValue::number(-11)},
        {3, 0, CellValue::number(9)}, {4, 0, CellValue::number(14)}, {2, 1, CellValue::number(-3)},
        {2, 2, CellValue::number(-4)}, {2, 3, CellValue::number(-5)}});
  EXPECT_EQ(summary(check({"both", std::nullopt})), std::vector<std::string>{"A3:0.57:A2,A4,A1,A5,B3,C3,D3,"});
  EXPECT_TRUE(check({"row", std::nullopt}).anomalies.empty());
}

TEST_F(SignCheck, SkipsZerosTextAndBlanksAtAnyDistance) {
  load({{0, 0, CellValue::number(5)}, {1, 0, CellValue::number(0)}, {2, 0, CellValue::text("n/a")},
        {3, 0, CellValue::boolean(true)}, {10, 0, CellValue::number(-3)}, {20, 0, CellValue::number(7)}});
  const SignCheckReport report = check({std::nullopt, 1u});
  EXPECT_EQ(report.cellsChecked, 3u);
  EXPECT_EQ(summary(report), (std::vector<std::string>{"A1:1.00:A11,", "A11:1.00:A1,A21,", "A21:1.00:A11,"}));
}

TEST_F(SignCheck, WindowCountsEachSideSeparately) {
  load({{0, 0, CellValue::number(1)}, {1, 0, CellValue::number(2)}, {2, 0, CellValue::number(-5)},
        {5, 0, CellValue::number(3)}});
  const SignCheckReport report = check({std::nullopt, 1u});
  ASSERT_FALSE(report.anomalies.empty());
  EXPECT_EQ(summary(report).front(), "A3:1.00:A2,A6,");
}

TEST_F(SignCheck, AnomaliesSortByDisagreementThenPosition) {
  std::vector<Cell> cells;
  const std::vector<std::pair<std::uint32_t, std::vector<double>>> columns = {
      {0, {10, 12, -11, 9, 14}}, {2, {-1, -2, 3, -4, -5}}, {4, {1, 2, -3, 4, -5}}};
  for (const auto& [col, values] : columns) {
    for (std::uint32_t r = 0; r < values.size(); ++r) cells.push_back({r, col, CellValue::number(values[r])});
  }
  load(cells);
  const SignCheckReport report = check();
  std::vector<std::string> order;
  for (const auto& a : report.anomalies) order.push_back(a.cell);
  EXPECT_EQ(order, (std::vector<std::string>{"A3", "C3", "E3", "E5"}));
  EXPECT_DOUBLE_EQ(report.anomalies[2].disagreement, 0.75);
  EXPECT_DOUBLE_EQ(report.anomalies[3].disagreement, 2.0 / 3.0);
}

TEST_F(SignCheck, RowAndColumnAreZeroBasedAndTheCellIsA1) {
  load({{0, 25, CellValue::number(5)}, {0, 26, CellValue::number(6)}, {0, 27, CellValue::number(-7)}});
  const SignCheckReport report = check({"row", std::nullopt});
  ASSERT_EQ(report.anomalies.size(), 1u);
  EXPECT_EQ(report.anomalies[0].row, 0u);
  EXPECT_EQ(report.anomalies[0].col, 27u);
  EXPECT_EQ(summary(report), std::vector<std::string>{"AB1:1.00:AA1,Z1,"});
}

TEST_F(SignCheck, RectanglesSelectOnlyWhatTheyHold) {
  load_column(0, {10, 12, -11, 9, 14});
  struct Case {
    std::uint32_t r0, c0, r1, c1;
    std::uint32_t checked;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 4, 0, 5},
                                         {1, 0, 3, 0, 3},
                                         {3, 0, 1, 0, 0},  // start past end
                                         {0, 1, UINT32_MAX, UINT32_MAX, 0},
                                         {100, 0, 1'000'000, 16'383, 0},  // past the used range
                                         {0, 0, UINT32_MAX, UINT32_MAX, 5}}) {
    EXPECT_EQ(check({}, c.r0, c.c0, c.r1, c.c1).cellsChecked, c.checked) << c.r0 << " " << c.r1;
  }
  EXPECT_EQ(sign_check(state_, cell::SheetId(0x99), 0, 0, 10, 10, {}, {})->cellsChecked, 0u);
}

TEST_F(SignCheck, MergedPositionsTakeTheTopLeftValue) {
  load({{0, 0, CellValue::number(-5)}, {1, 0, CellValue::number(100)}, {3, 0, CellValue::number(4)},
        {4, 0, CellValue::number(6)}, {5, 0, CellValue::number(8)}});
  const std::vector<MergedArea> merges = {{0, 0, 2, 0}};
  const SignCheckReport report = check({}, 0, 0, UINT32_MAX, UINT32_MAX, merges);
  EXPECT_EQ(report.cellsChecked, 6u);
  EXPECT_EQ(summary(report), (std::vector<std::string>{"A3:0.60:A2,A4,A1,A5,A6,", "A4:0.60:A3,A5,A2,A6,A1,"}));
  EXPECT_EQ(report.anomalies[0].neighbors[0].value, -5);
  // A rectangle inside the merge still reads the top-left value.
  EXPECT_EQ(check({}, 1, 0, 2, 0, merges).cellsChecked, 2u);
}

TEST_F(SignCheck, MergeOverTheWholeGridWithTextHidesNumbersInBoundedWork) {
  load({{0, 0, CellValue::text("Title")}, {3, 2, CellValue::number(4)}, {4, 2, CellValue::number(-6)}});
  const std::vector<MergedArea> whole = {{0, 0, 1'048'575, 16'383}};
  EXPECT_EQ(check({}, 0, 0, UINT32_MAX, UINT32_MAX, whole).cellsChecked, 0u);
  // Of two overlapping ranges the later one decides: C5 reads C4, while C4,
  // the later range's own corner, stays under the first.
  const std::vector<MergedArea> later = {{0, 0, 1'048'575, 16'383}, {3, 2, 4, 2}};
  const SignCheckReport report = check({}, 0, 0, UINT32_MAX, UINT32_MAX, later);
  EXPECT_EQ(report.cellsChecked, 1u);
}

TEST_F(SignCheck, HugeMergedNumberOrReportIsRefused) {
  load({{0, 0, CellValue::number(1)}});
  const std::vector<MergedArea> huge = {{0, 0, 1'048'575, 16'383}};
  auto report = sign_check(state_, kSheet, 0, 0, UINT32_MAX, UINT32_MAX, {}, huge);
  ASSERT_FALSE(report.has_value());
  EXPECT_EQ(display(report.error()), "Invalid input: the merged ranges of the rectangle cover more than 4000000 cells");
  // Within the rectangle the same range is small enough.
  EXPECT_EQ(sign_check(state_, kSheet, 0, 0, 99, 9, {}, huge)->cellsChecked, 1000u);

  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) values.push_back(i % 15 < 7 ? -1.0 : 1.0);
  load_column(0, values);
  auto wide = sign_check(state_, kSheet, 0, 0, UINT32_MAX, UINT32_MAX, {std::nullopt, UINT32_MAX}, {});
  ASSERT_FALSE(wide.has_value());
  EXPECT_EQ(display(wide.error()),
            "Invalid input: the sign check would list more than 4000000 neighbours; choose a smaller window or "
            "rectangle");
  EXPECT_EQ(check({std::nullopt, 3u}).cellsChecked, 3000u);
}

// The rule written out plainly: every other number of the line sorted by
// distance (stably, so the nearer-start side first), walked with a counter
// per side.
std::vector<std::string> plain_rule(const std::map<std::pair<std::uint32_t, std::uint32_t>, double>& numbers,
                                    const std::string& axis, std::uint32_t window) {
  struct Found {
    std::string line;
    double disagreement;
  };
  std::vector<Found> found;
  auto a1 = [](std::uint32_t r, std::uint32_t c) { return std::string(1, char('A' + c)) + std::to_string(r + 1); };
  for (const auto& [at, v] : numbers) {
    std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, double>> chosen;
    for (bool along_column : {true, false}) {
      if (!(axis == "both" || axis == (along_column ? "column" : "row"))) continue;
      std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, double>> candidates;
      for (const auto& [other, w] : numbers) {
        const bool same_line = along_column ? other.second == at.second : other.first == at.first;
        if (same_line && other != at) candidates.push_back({other, w});
      }
      auto key = [&](const auto& c) { return along_column ? c.first.first : c.first.second; };
      const std::uint32_t own = along_column ? at.first : at.second;
      auto distance = [&](const auto& c) { return key(c) > own ? key(c) - own : own - key(c); };
      std::stable_sort(candidates.begin(), candidates.end(),
                       [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
      std::uint32_t before = 0, after = 0;
      for (const auto& c : candidates) {
        if (key(c) < own && before < window) {
          chosen.push_back(c);
          ++before;
        } else if (key(c) > own && after < window) {
          chosen.push_back(c);
          ++after;
        }
        if (before >= window && after >= window) break;
      }
    }
    if (chosen.empty()) continue;
    double differing = 0;
    for (const auto& c : chosen) differing += (c.second > 0) != (v > 0);
    const double disagreement = differing / double(chosen.size());
    if (!(disagreement > 0.5)) continue;
    std::string line = a1(at.first, at.second) + ":" + std::to_string(disagreement).substr(0, 4) + ":";
    for (const auto& c : chosen) line += a1(c.first.first, c.first.second) + ",";
    found.push_back({line, disagreement});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.disagreement > b.disagreement; });
  std::vector<std::string> out;
  for (const Found& f : found) out.push_back(f.line);
  return out;
}

TEST_F(SignCheck, AgreesWithThePlainRuleOnRandomSheets) {
  std::mt19937 random(20261218);
  for (int round = 0; round < 40; ++round) {
    std::vector<Cell> cells;
    std::map<std::pair<std::uint32_t, std::uint32_t>, double> numbers;
    for (std::uint32_t r = 0; r < 12; ++r) {
      for (std::uint32_t c = 0; c < 8; ++c) {
        const auto roll = random() % 10;
        if (roll < 3) continue;
        const double v = roll == 3 ? 0.0 : roll < 6 ? -double(roll) : double(roll);
        cells.push_back({r, c, CellValue::number(v)});
        if (v != 0.0) numbers[{r, c}] = v;
      }
    }
    load(cells);
    const std::uint32_t window = random() % 5;
    for (const char* axis : {"column", "row", "both"}) {
      EXPECT_EQ(summary(check({axis, window})), plain_rule(numbers, axis, window)) << round << " " << axis;
    }
  }
}

}  // namespace
}  // namespace zem::core::store
