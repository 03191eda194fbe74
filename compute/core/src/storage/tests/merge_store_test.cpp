#include <gtest/gtest.h>

#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;

struct MergeDoc : FeatureDoc {
  doc::IdentityGenerator generator{0, 5000};
  using FeatureDoc::FeatureDoc;
  auto merge(std::uint32_t sr, std::uint32_t sc, std::uint32_t er, std::uint32_t ec) {
    return merge_range_cells(doc(), sheets(), sheet, sr, sc, er, ec, generator);
  }
  std::vector<MergedRange> in_range(std::uint32_t sr, std::uint32_t sc, std::uint32_t er, std::uint32_t ec) {
    return merges_in_range(doc(), sheets(), sheet, sr, sc, er, ec);
  }
  std::string cell_at(std::uint32_t row, std::uint32_t col) {
    auto id = entry("cellGrid", key(row, col));
    return id.text() ? *id.text() : "";
  }
  ydoc::Value cell_key(std::string_view cell, std::string_view name) {
    const auto txn = doc().read();
    auto map = txn.get(feature(txn, "cells"), cell).map();
    return map ? txn.get(*map, name) : ydoc::Value{};
  }
};

TEST(MergeStore, MergingWritesTheMapFormUnderTheTopLeftCell) {
  MergeDoc d(4, 4, {cell_data(0xa1, 0, 0, CellValue::number(1))});
  auto made = d.merge(0, 0, 1, 1);
  ASSERT_TRUE(made.has_value() && made->has_value());
  EXPECT_EQ((*made)->first, id_text(0xa1));
  EXPECT_EQ((*made)->second, d.cell_at(1, 1));
  const auto txn = d.doc().read();
  auto stored = txn.get(d.feature(txn, "merges"), id_text(0xa1)).map();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(domain::doc_map_entries(txn, *stored),
            (domain::DocEntries{{"sr", 0.0}, {"sc", 0.0}, {"er", 1.0}, {"ec", 1.0}, {"tl", id_text(0xa1)},
                                {"br", (*made)->second}}));
  EXPECT_EQ(d.in_range(1, 1, 1, 1),
            (std::vector<MergedRange>{{id_text(0xa1), (*made)->second, 0, 0, 1, 1}}));
  EXPECT_EQ(d.in_range(0, 0, 0, 0)[0].height(), 2u);
}

TEST(MergeStore, RefusalsWriteNothing) {
  MergeDoc d(4, 4);
  ASSERT_TRUE(d.merge(0, 0, 1, 1).value().has_value());
  struct Case {
    std::uint32_t sr, sc, er, ec;
    bool made;
  };
  const Case cases[] = {{1, 1, 2, 2, false},  // overlaps A1:B2
                        {2, 2, 3, 3, true},   // touches it diagonally only
                        {3, 0, 3, 0, false},  // single cell
                        {3, 1, 2, 1, false},  // inverted rows
                        {0, 3, 0, 2, false},  // inverted columns
                        {3, 0, 4, 1, false}}; // beyond the rows
  for (const Case& c : cases) {
    auto made = d.merge(c.sr, c.sc, c.er, c.ec);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->has_value(), c.made) << c.sr << "," << c.sc;
  }
  EXPECT_EQ(d.keys("merges").size(), 2u);
  d.remove_feature("merges");
  auto missing = d.merge(0, 0, 1, 1);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(display(missing.error()), "Sheet not found: " + d.hex());
}

TEST(MergeStore, CoveredValuesAreBackedUpAndCleared) {
  MergeDoc d(3, 3, {cell_data(0xa1, 0, 0, CellValue::number(1)), cell_data(0xb1, 0, 1, CellValue::number(5)),
                    cell_data(0xa2, 1, 0, CellValue::text("left"))});
  {
    auto txn = d.doc().write();
    txn.set(*txn.get(d.feature(txn, "cells"), id_text(0xb1)).map(), "f", "=A1");
  }
  auto made = d.merge(0, 0, 1, 1);
  ASSERT_TRUE(made.has_value() && made->has_value());
  const auto txn = d.doc().read();
  auto backup = txn.get(d.feature(txn, "mergeBackups"), id_text(0xa1)).map();
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(domain::doc_map_entries(txn, *backup),
            (domain::DocEntries{{id_text(0xb1), 5.0}, {id_text(0xa2), "left"}}));
  EXPECT_EQ(d.cell_key(id_text(0xa1), "v").number(), 1.0);
  EXPECT_TRUE(std::holds_alternative<ydoc::Null>(d.cell_key(id_text(0xb1), "v").plain()->value));
  EXPECT_TRUE(std::holds_alternative<ydoc::Null>(d.cell_key(id_text(0xa2), "v").plain()->value));
  EXPECT_EQ(*d.cell_key(id_text(0xb1), "f").text(), "=A1");
  // The bottom-right corner had no cell: it gets one, empty, and no backup.
  EXPECT_TRUE(std::holds_alternative<ydoc::Null>(d.cell_key((*made)->second, "v").plain()->value));
}

TEST(MergeStore, MergesWithoutValuesLeaveNoBackup) {
  MergeDoc d(3, 3);
  ASSERT_TRUE(d.merge(0, 0, 2, 2).value().has_value());
  EXPECT_TRUE(d.keys("mergeBackups").empty());
}

TEST(MergeStore, StoredFormsDecodeAtTheirCellsCurrentPositions) {
  MergeDoc d(6, 4, {cell_data(0xa1, 0, 0, {}), cell_data(0xb2, 1, 1, {}), cell_data(0xc3, 2, 2, {}),
                    cell_data(0xd4, 3, 3, {}), cell_data(0xa5, 4, 0, {}), cell_data(0xb6, 5, 1, {})});
  const std::string text_form = R"({"topLeftId":")" + id_text(0xc3) + R"(","bottomRightId":")" + id_text(0xd4) +
                                R"(","sr":9,"sc":9,"er":9,"ec":9})";
  d.put("merges", id_text(0xc3), text_form);
  d.put_map("merges", id_text(0xa1),
            {{"sr", 0.0}, {"sc", 0.0}, {"er", 1.0}, {"ec", 1.0}, {"tl", id_text(0xa1)}, {"br", id_text(0xb2)}});
  d.put_map("merges", id_text(0xa5), {{"sr", 4.0}, {"sc", 0.0}, {"er", 5.0}, {"tl", id_text(0xa5)}, {"br", id_text(0xb6)}});
  d.put_map("merges", "gone", {{"sr", 0.0}, {"sc", 0.0}, {"er", 0.0}, {"ec", 0.0}, {"tl", "f00"}, {"br", id_text(0xb2)}});
  d.put("merges", "bad text", "{");
  {
    // A new first row moves every merge down by one.
    auto txn = d.doc().write();
    txn.insert(*doc::row_order_array(txn, *doc::sheet_map(txn, d.sheets(), d.hex())), 0, {id_text(0xeeee)});
  }
  const std::vector<MergedRange> found = d.in_range(0, 0, 100, 100);
  ASSERT_EQ(found.size(), 2u);
  std::vector<MergedRange> expected = {{id_text(0xc3), id_text(0xd4), 3, 2, 4, 3},
                                       {id_text(0xa1), id_text(0xb2), 1, 0, 2, 1}};
  for (const MergedRange& m : expected) EXPECT_NE(std::find(found.begin(), found.end(), m), found.end());
  EXPECT_EQ(d.in_range(0, 0, 0, 5).size(), 0u);
  EXPECT_EQ(d.in_range(4, 3, 9, 9).size(), 1u);
}

TEST(MergeStore, CacheListsImportedMergesByOrderThenTheRest) {
  MergeDoc d(6, 6);
  auto text = [](int ord, int row) {
    return fmt::format(R"({{"topLeftId":"t{}","bottomRightId":"b","ord":{},"sr":{},"sc":0,"er":{},"ec":1}})", ord, ord,
                       row, row);
  };
  ASSERT_TRUE(d.merge(4, 4, 5, 5).value().has_value());
  d.put("merges", "second", text(1, 2));
  d.put("merges", "first", text(0, 0));
  MergeCache cache;
  refresh_merge_cache(cache, d.doc(), d.sheets(), d.sheet);
  const auto& list = cache.at(d.sheet);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].top_left_id, "t0");
  EXPECT_EQ(list[1].top_left_id, "t1");
  EXPECT_EQ(list[1].rect, (MergeRect{2, 0, 2, 1}));
  EXPECT_EQ(list[2].rect, (MergeRect{4, 4, 5, 5}));
  EXPECT_EQ(list[2].rect, list[2].stored_rect);
  {
    // A new first row: the cache follows the cells, not the stored positions.
    auto txn = d.doc().write();
    txn.insert(*doc::row_order_array(txn, *doc::sheet_map(txn, d.sheets(), d.hex())), 0, {id_text(0xeeee)});
  }
  refresh_merge_cache(cache, d.doc(), d.sheets(), d.sheet);
  EXPECT_EQ(cache.at(d.sheet)[2].rect, (MergeRect{5, 4, 6, 5}));
  EXPECT_EQ(cache.at(d.sheet)[1].rect, (MergeRect{2, 0, 2, 1}));  // no cells: as stored
  refresh_merge_cache(cache, d.doc(), d.sheets(), cell::SheetId(0x77));
  EXPECT_TRUE(cache.at(cell::SheetId(0x77)).empty());
}

}  // namespace
}  // namespace zem::core::store
