#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

std::vector<CellValue> column(std::initializer_list<CellValue> values, std::size_t rows) {
  std::vector<CellValue> out(values);
  out.resize(rows);
  return out;
}

TEST(RangeStore, ReadsDenseColumnsAndRecordsOnlyWithoutAny) {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 1, num(1)}, {2, 4, 1, num(5)}}));
  // A sheet whose records have values but no dense column at all.
  auto bare = std::make_unique<mirror::SheetMirror>(S2, "Bare");
  mirror::SheetMirror& b = m.install_sheet(std::move(bare));
  for (std::uint32_t r = 0; r < 2; ++r) {
    for (std::uint32_t c = 0; c < 2; ++c) {
      mirror::SheetMirror::Slot s = m.record_for_write(b, cell_id(100 + r * 2 + c)).slot;
      b.place(s, r, c);
      b.set_record_value(s, num(10 * r + c));
    }
  }
  b.raise_extents(1, 1);
  const struct {
    RangeKey key;
    CellArray expected;
  } cases[] = {
      {{S1, 0, 1, 9, 1}, CellArray(column({num(1), {}, {}, {}, num(5)}, 10), 1)},
      {{S1, 0, 0, 1, 2}, CellArray({{}, num(1), {}, {}, {}, {}}, 3)},
      {{sheet_id(9), 0, 0, 3, 3}, CellArray()},
      {{S1, 3, 0, 1, 0}, CellArray()},
      {{S2, 0, 0, 1, 1}, CellArray({num(0), num(1), num(10), num(11)}, 2)},
      {{S2, 0, 0, 1, 0}, CellArray({{}, {}}, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(*range_materialize(m, c.key), c.expected) << c.key.r1 << "," << c.key.c1;
}

TEST(RangeCache, PrefilledRectanglesAndMaterialisedOnesAreShared) {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}, {2, 1, 1, num(2)}}));
  RangeCache cache;
  RangeKey key{S1, 0, 0, 1, 1};
  SharedArray first = cache.get(m, key);
  EXPECT_EQ(cache.get(m, key).get(), first.get());
  SharedArray given = std::make_shared<const CellArray>(std::vector<CellValue>{num(7)}, 1);
  cache.prefilled[RangeKey{S1, 5, 5, 5, 5}] = given;
  EXPECT_EQ(cache.get(m, RangeKey{S1, 5, 5, 5, 5}).get(), given.get());
  // Both corner orders and a whole column cut to the sheet read one rectangle.
  MirrorContext ctx(EvalHead{CellId(), S1, &m}, nullptr, &cache);
  EXPECT_EQ(ctx.get_range_values(parser::Positional{S1, 1, 1}, parser::Positional{S1, 0, 0}, RangeType::CellRange)->get(),
            first.get());
  MirrorContext ctx2(EvalHead{CellId(), S1, &m}, nullptr, &cache);
  SharedArray col = *ctx2.get_range_values(parser::Positional{S1, 0, 0}, parser::Positional{S1, 0, 0}, RangeType::ColumnRange);
  EXPECT_EQ(ctx2.get_range_values(parser::Positional{S1, 0, 0}, parser::Positional{S1, 1, 0}, RangeType::CellRange)->get(),
            col.get());
}

}  // namespace
}  // namespace zem::core::eval
