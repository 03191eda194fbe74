#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/range_store.hpp"
#include "compute/core/src/scheduler/src/write_back.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(PassCaches, RangesStayUntilAWriteLandsInThem) {
  Workbook book;
  book.enter("A1", "1");
  book.enter("A5", "5");
  PassCaches caches;
  const RangeKey a1_a3{kSheet1, 0, 0, 2, 0}, c1_c3{kSheet1, 0, 2, 2, 2};
  const RangeKey keys[] = {a1_a3, c1_c3};
  caches.refresh_range_cache(keys, book.mirror);
  caches.refresh_range_cache(keys, book.mirror);
  EXPECT_EQ(caches.materializations(), 2u);

  caches.invalidate_written_cells(std::vector<WrittenCell>{{kSheet1, 3, 0}});  // next to A1:A3
  caches.refresh_range_cache(keys, book.mirror);
  EXPECT_EQ(caches.materializations(), 2u);
  caches.invalidate_written_cells(std::vector<WrittenCell>{{kSheet1, 1, 0}});  // inside
  EXPECT_EQ(caches.ranges.prefilled.find(a1_a3), nullptr);
  caches.refresh_range_cache(keys, book.mirror);
  caches.refresh_range_cache(keys, book.mirror);  // the written cell stays noted for the pass
  EXPECT_EQ(caches.materializations(), 4u);

  // Rectangles note their corners: one for a single cell, two for a row.
  EXPECT_TRUE(caches.note_written_cell({kSheet1, 1, 0}));
  caches.invalidate_written_rectangles(std::vector<RangeKey>{{kSheet1, 9, 5, 9, 5}, {kSheet1, 20, 1, 20, 3}});
  EXPECT_TRUE(caches.note_written_cell({kSheet1, 9, 5}));
  EXPECT_TRUE(caches.note_written_cell({kSheet1, 20, 1}));
  EXPECT_TRUE(caches.note_written_cell({kSheet1, 20, 3}));
  EXPECT_FALSE(caches.note_written_cell({kSheet1, 20, 2}));
  // A spilled rectangle touching the range's last row drops it.
  caches.invalidate_written_rectangles(std::vector<RangeKey>{{kSheet1, 2, 2, 4, 2}});
  EXPECT_EQ(caches.ranges.prefilled.find(c1_c3), nullptr);
}

TEST(ChangedCells, RecordsFollowTheMirror) {
  Workbook book;
  const CellId a2 = book.enter("A2", "1");
  auto record = make_changed_cell(book.mirror, a2, num(3));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->cellId, id_text(a2.value));
  EXPECT_EQ(record->sheetId, id_text(kSheet1.value));
  EXPECT_EQ(record->row, 1u);
  EXPECT_EQ(record->col, 0u);
  EXPECT_EQ(record->extraFlags, 0);
  EXPECT_FALSE(make_changed_cell(book.mirror, CellId(0x77, 0x77), num(3)).has_value());
  mirror::CellRef ref = *book.mirror.find_cell(a2);
  ref.sheet->unplace(ref.slot);
  EXPECT_EQ(make_changed_cell(book.mirror, a2, num(3))->row, UINT32_MAX);
}

TEST(ChangedCells, WhatCountsAsUnchanged) {
  const CellValue nan = num(std::nan(""));
  const struct {
    CellValue a, b;
    bool equal;
  } cases[] = {
      {num(0), num(-0.0), true},
      {nan, nan, true},
      {txt("a"), txt("A"), false},
      {CellValue::error(CellErrorKind::Na), CellValue::error(CellErrorKind::Na), true},
      {CellValue::error(CellErrorKind::Na, "x"), CellValue::error(CellErrorKind::Na, "x"), false},
      {CellValue(), CellValue(), true},
      {num(0), CellValue(), false},
      {CellValue::column({num(1), num(2)}), CellValue::column({num(1), num(2)}), true},
      {CellValue::column({num(1), num(2)}), CellValue::array({num(1), num(2)}, 2), false},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_values_equal(c.a, c.b), c.equal) << debug_text(c.a);
}

}  // namespace
}  // namespace zem::core::scheduler
