#include <thread>

#include "compute/core/src/eval/src/lookup/index.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

// Column A: numbers 1, 3, 3, 7; column B: texts b, A, c, APPLE, Apple;
// column C: patterns' subjects; column D: the text 1 only; column E: a
// boolean, an error and an empty value.
mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, num(1)},          {2, 1, 0, num(3)},           {3, 2, 0, num(3)},
                      {4, 3, 0, num(7)},          {5, 0, 1, text("b")},        {6, 1, 1, text("A")},
                      {7, 2, 1, text("c")},       {8, 4, 1, text("APPLE")},    {9, 9, 1, text("Apple")},
                      {10, 0, 2, text("Apple")},  {11, 1, 2, text("a")},       {12, 2, 2, text("*")},
                      {13, 3, 2, text("a~")},     {14, 4, 2, text("x")},       {15, 0, 3, text("1")},
                      {16, 0, 4, CellValue::boolean(true)}, {17, 1, 4, CellValue::error(CellErrorKind::Na)}}));
  return m;
}

LookupAnswer found(std::uint32_t row) { return {LookupOutcome::Found, row}; }
const LookupAnswer kNotFound{LookupOutcome::NotFound, 0};
const LookupAnswer kUndecided{};

TEST(LookupIndex, ExactAndNearestMatchesInAStoredColumn) {
  mirror::DocMirror m = book();
  LookupIndexCache cache;
  const struct {
    std::uint32_t col;
    CellValue sought;
    int mode;
    LookupAnswer answer;
  } cases[] = {
      {0, num(3), 0, found(1)},    {0, num(5), 1, found(2)},     {0, num(4), -1, found(3)},
      {0, num(8), -1, kNotFound},  {0, num(0), 1, kNotFound},    {0, text("1"), 0, kNotFound},
      {3, num(1), 0, kNotFound},   {1, text("apple"), 0, found(4)}, {1, text("B"), 1, found(0)},
      {1, text("aa"), -1, found(4)}, {1, text("a"), 1, found(1)}, {0, boolean(true), 0, kUndecided},
      {0, num(3), 2, kUndecided},  {9, num(1), 0, kUndecided},   {4, num(1), 0, kNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookup_index_find(m, &cache, S1, c.col, c.sought, c.mode), c.answer)
        << c.col << " " << debug_text(c.sought) << " mode " << c.mode;
  }
  EXPECT_EQ(lookup_index_find(m, nullptr, S1, 0, num(3), 0), kUndecided);
}

TEST(LookupIndex, WildcardPatternsMatchWholeTextsInRowOrder) {
  mirror::DocMirror m = book();
  LookupIndexCache cache;
  const struct {
    const char* pattern;
    LookupAnswer answer;
  } cases[] = {{"a*", found(0)}, {"A*E", found(0)}, {"~*", found(2)}, {"a~", found(3)},
               {"?", found(1)},  {"??", found(3)},  {"z*", kNotFound}, {"*", found(0)}};
  for (const auto& c : cases) EXPECT_EQ(find_wildcard_in_column(m, &cache, S1, 2, c.pattern), c.answer) << c.pattern;
  EXPECT_EQ(find_wildcard_in_column(m, nullptr, S1, 2, "a*"), kUndecided);
}

TEST(LookupIndex, ALineIndexFindsTheLowestPositionAndTheLastNotAbove) {
  std::vector<std::pair<CellValue, std::uint32_t>> pairs = {
      {num(3), 2}, {num(-0.0), 3}, {num(3), 7}, {text("apple"), 8}, {text("Banana"), 9}, {text("APPLE"), 10},
      {text("A_B"), 11}, {text("\xC3\x84PFEL"), 12}, {boolean(true), 13}};
  auto index = LookupIndex::build(pairs);
  EXPECT_EQ(index->find_number(3), 2u);
  EXPECT_EQ(index->find_number(0), 3u);
  EXPECT_EQ(index->find_text("Apple"), 8u);
  EXPECT_EQ(index->find_le_text("AZ"), 10u);
  EXPECT_EQ(index->find_le_text("AA"), 11u);
  EXPECT_EQ(index->find_text("\xC3\xA4pfel"), 12u);
  EXPECT_EQ(index->find_le_number(100), 7u);
  EXPECT_EQ(index->find_le_number(-1), std::nullopt);
  EXPECT_EQ(LookupIndex::build({})->find_number(1), std::nullopt);
}

TEST(LookupIndex, AColumnRemovedAfterAWriteIsBuiltAfresh) {
  mirror::DocMirror m = book();
  LookupIndexCache cache;
  EXPECT_EQ(lookup_index_find(m, &cache, S1, 0, num(42), 0), kNotFound);
  mirror::mirror_write_cell(m, S1, cell_id(50), 5, 0, num(42), std::nullopt);
  EXPECT_EQ(lookup_index_find(m, &cache, S1, 0, num(42), 0), kNotFound);
  cache.remove(S1, 0);
  EXPECT_EQ(lookup_index_find(m, &cache, S1, 0, num(42), 0), found(5));
}

// Workers of a level share the range cache and the lookup-index cache.
TEST(SharedCaches, ManyThreadsReadTheSameRangesAndIndexes) {
  mirror::DocMirror m;
  std::vector<CellRow> cells;
  for (std::uint32_t r = 0; r < 2000; ++r) {
    cells.push_back({r + 1, r, 0, num(r)});
    cells.push_back({r + 10001, r, 1, text(fmt::format("k{}", r))});
  }
  load(m, sheet_load(1, "Data", std::move(cells)));
  RangeCache ranges;
  LookupIndexCache indexes;
  const ASTNode sum = parse(m, "=SUM(A1:A2000,A1:B10)");
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        MirrorContext ctx(EvalHead{CellId(), S1, &m}, &indexes, &ranges);
        ValueResult v = sync_block_on(ctx, sum);
        if (!v || *v != num(1999.0 * 2000 / 2 + 45)) ++wrong;
        std::uint32_t key = std::uint32_t(t * 200 + i) % 2000;
        LookupAnswer a = lookup_index_find(m, ctx.lookup_index_cache(), S1, 1, text(fmt::format("K{}", key)), 0);
        if (a != found(key)) ++wrong;
        if (lookup_index_find(m, &indexes, S1, 0, num(key), 1) != found(key)) ++wrong;
      }
    });
  }
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace zem::core::eval
