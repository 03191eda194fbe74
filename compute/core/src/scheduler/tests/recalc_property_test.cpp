#include <map>
#include <random>
#include <tuple>

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

constexpr std::uint32_t kRows = 8;
constexpr std::uint32_t kCols = 4;
const SheetId kSheets[] = {kSheet1, kData};

std::string a1(std::uint32_t row, std::uint32_t col) {
  return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

// Random inputs whose formulas read only rows above their own, on either
// sheet, so that no order of entry meets a cycle.
class RandomInputs {
 public:
  explicit RandomInputs(std::uint64_t seed) : random_(seed) {}

  std::string input_for(std::uint32_t row) {
    const int kind = pick(row == 0 ? 4 : 12);
    switch (kind) {
      case 0: return std::to_string(pick(20) - 5);
      case 1: return "";
      case 2: return pick(2) ? "x" : "TRUE";
      case 3: return std::to_string(pick(100)) + ".5";
      case 4: return "=" + ref(row) + "+" + ref(row);
      case 5: return "=SUM(" + range(row) + ")";
      case 6: return "=SUM(" + other_sheet() + "!" + range(row) + ")*2";
      case 7: return "=IF(" + ref(row) + ">3," + ref(row) + ",-1)";
      case 8: return "=COUNTIF(" + range(row) + ",\">2\")";
      case 9: return "=" + other_sheet() + "!" + ref(row) + "&\"!\"";
      case 10: return "=AVERAGE(" + range(row) + ")";
      default: return "=" + ref(row) + "/" + ref(row);
    }
  }
  int pick(int n) { return int(random_() % std::uint64_t(n)); }

 private:
  std::string ref(std::uint32_t row) { return a1(std::uint32_t(pick(int(row))), std::uint32_t(pick(kCols))); }
  std::string range(std::uint32_t row) {
    const std::uint32_t r1 = std::uint32_t(pick(int(row))), r2 = r1 + std::uint32_t(pick(int(row - r1)));
    const std::uint32_t c1 = std::uint32_t(pick(kCols)), c2 = c1 + std::uint32_t(pick(int(kCols - c1)));
    return a1(r1, c1) + ":" + a1(r2, c2);
  }
  std::string other_sheet() { return pick(2) ? "Data" : "Sheet1"; }

  std::mt19937_64 random_;
};

using Inputs = std::map<std::tuple<int, std::uint32_t, std::uint32_t>, std::string>;

void expect_same_values(const Workbook& incremental, const Workbook& scratch, const std::string& step) {
  for (int s = 0; s < 2; ++s) {
    for (std::uint32_t r = 0; r < kRows; ++r) {
      for (std::uint32_t c = 0; c < kCols; ++c) {
        const std::string at = a1(r, c);
        const CellValue a = incremental.value(at, kSheets[s]), b = scratch.value(at, kSheets[s]);
        EXPECT_TRUE(cell_values_equal(a, b) || a == b)
            << step << " sheet " << s << " " << at << ": " << debug_text(a) << " vs " << debug_text(b);
      }
    }
  }
}

// After every edit, recalculating the dependents gives what a full pass over
// a workbook built from the same inputs gives.
TEST(RecalcProperty, IncrementalRecalculationEqualsAFullPassFromScratch) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    RandomInputs random(seed);
    Workbook book;
    Inputs inputs;
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
      const int s = random.pick(2);
      const std::uint32_t row = std::uint32_t(random.pick(kRows)), col = std::uint32_t(random.pick(kCols));
      const std::string input = random.input_for(row);
      inputs[{s, row, col}] = input;
      book.put(row, col, input, kSheets[s]);
      book.dependents();

      Workbook scratch;
      for (const auto& [key, text] : inputs) scratch.put(std::get<1>(key), std::get<2>(key), text, kSheets[std::get<0>(key)]);
      scratch.full();
      expect_same_values(book, scratch, "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + input);
    }
  }
}

// One level of varied formulas over 600 rows: the pool gives what one
// thread gives, cell by cell.
TEST(RecalcProperty, LevelsOnThePoolEqualOneThread) {
  constexpr std::uint32_t kLevelRows = 600;
  const char* kFormulas[] = {
      "=SUM($A$1:A{0})*2",
      "=COUNTIF($A$1:$A$600,A{0})",
      "=LEN(INDEX($A$1:$A$600,{0})&\"x\")",
      "=MATCH(A{0},$A$1:$A$600,0)",
      "=SUMIFS($A$1:$A$600,$A$1:$A$600,\">\"&A{0})",
      "=IFERROR(1/SUM($A$1:A{0}),\"none\")",
      "=MAX($A$1:$A$600)-A{0}",
  };
  auto build = [&](Workbook& book) {
    RandomInputs random(7);
    for (std::uint32_t r = 0; r < kLevelRows; ++r) {
      book.put(r, 0, random.pick(10) == 0 ? "t" : std::to_string(random.pick(50)));
      std::string f = kFormulas[r % std::size(kFormulas)];
      for (std::size_t at; (at = f.find("{0}")) != std::string::npos;) f.replace(at, 3, std::to_string(r + 1));
      book.put(r, 1, f);
    }
  };
  Workbook pooled, single;
  build(pooled);
  build(single);
  const domain::RecalcResult r = pooled.full();
  EXPECT_EQ(r.metrics.levelsParallel, 1u);
  EXPECT_EQ(r.metrics.levelsSequential, 0u);

  MirrorAddresses addresses(single.mirror);
  std::vector<CellId> formulas;
  for (const auto& entry : single.state.formulas) formulas.push_back(entry.key);
  graph::TopoOrder order = graph::topo_order_full(single.state.graph, formulas, addresses);
  ASSERT_EQ(order.levels.size(), 1u);
  PassCaches caches;
  LevelOutput out;
  domain::RecalcMetrics metrics;
  caches.refresh_range_cache(level_range_keys(single.state, order.levels[0]), single.mirror);
  evaluate_level_sequential(single.state, single.mirror, order.levels[0], out, caches, metrics);
  EXPECT_EQ(out.changed.size(), r.changedCells.size());
  EXPECT_EQ(out.errors, r.errors);
  for (std::uint32_t row = 0; row < kLevelRows; ++row) {
    EXPECT_EQ(pooled.value(a1(row, 1)), single.value(a1(row, 1))) << row;
  }
}

}  // namespace
}  // namespace zem::core::scheduler
