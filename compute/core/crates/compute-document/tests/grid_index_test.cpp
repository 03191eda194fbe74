#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/identity.hpp"

namespace zem::doc {
namespace {

SharedIdentityGenerator generator_from(std::uint64_t next) { return std::make_shared<IdentityGenerator>(0, next); }

std::vector<LineId> row_ids(const GridIndex& index) {
  std::vector<LineId> ids;
  for (std::uint32_t row = 0; row < index.row_count(); ++row) ids.push_back(*index.row_id_at(row));
  return ids;
}

std::vector<LineId> col_ids(const GridIndex& index) {
  std::vector<LineId> ids;
  for (std::uint32_t col = 0; col < index.col_count(); ++col) ids.push_back(*index.col_id_at(col));
  return ids;
}

TEST(IdentityGenerator, OrsTheSequenceIntoTheBaseLowWord) {
  IdentityGenerator gen((u128(7) << 64) | 0x100, 1);
  EXPECT_EQ(gen.draw(), (u128(7) << 64) | 0x101);
  EXPECT_EQ(gen.draw(), (u128(7) << 64) | 0x102);
}

TEST(IdentityGenerator, StartsOneHundredThousandAfterTheLargestSnapshotIdentity) {
  struct Case {
    std::optional<u128> largest;
    std::uint64_t start;
  };
  const Case cases[] = {
      {5, 100005},
      {std::nullopt, 100000},
      {(u128(9) << 64) | 5, 100005},  // only the low word counts
      {~u128(0) - 10, ~std::uint64_t(0)},
  };
  for (const auto& c : cases) EXPECT_EQ(sequence_start_after(c.largest), c.start);
  IdentityGenerator gen(0, sequence_start_after(u128(5)));
  EXPECT_EQ(gen.draw(), 100005);
  EXPECT_EQ(gen.draw(), 100006);
}

TEST(GridIndex, NewIndexDrawsRowsThenColumns) {
  GridIndex index = new_grid_index(SheetId(1), 2, 3, generator_from(1));
  EXPECT_EQ(row_ids(index), (std::vector<LineId>{1, 2}));
  EXPECT_EQ(col_ids(index), (std::vector<LineId>{3, 4, 5}));
  EXPECT_EQ(index.row_position(2), 1u);
  EXPECT_EQ(index.col_position(5), 2u);
  EXPECT_EQ(index.col_position(1), std::nullopt);
  EXPECT_EQ(index.cell_at(0, 0), std::nullopt);
}

TEST(GridIndex, CellIdAtOnAnEmptyIndexDrawsRowsColumnsThenTheCell) {
  GridIndex index = new_grid_index(SheetId(1), 0, 0, generator_from(1));
  const CellId cell = grid_cell_id_at(index, 5, 2);
  EXPECT_EQ(index.row_count(), 6u);
  EXPECT_EQ(index.col_count(), 3u);
  EXPECT_EQ(index.row_id_at(5), 6u);
  EXPECT_EQ(index.col_id_at(0), 7u);
  EXPECT_EQ(index.col_id_at(2), 9u);
  EXPECT_EQ(cell, CellId(10));
  EXPECT_EQ(index.position_of(cell), (CellPosition{5, 2}));
  // The same position again draws nothing.
  EXPECT_EQ(grid_cell_id_at(index, 5, 2), cell);
  EXPECT_EQ(index.generator()->draw(), 11u);
}

TEST(GridIndex, AssignMovesIdentitiesAndKeepsBothMapsInverse) {
  GridIndex index = new_grid_index(SheetId(1), 4, 4, generator_from(100));
  const CellId a(1), b(2);
  assign_cell_id(index, a, 0, 0);
  assign_cell_id(index, b, 1, 1);

  assign_cell_id(index, a, 2, 2);  // a moves: its old position empties
  EXPECT_EQ(index.cell_at(0, 0), std::nullopt);
  EXPECT_EQ(index.cell_at(2, 2), a);

  assign_cell_id(index, a, 1, 1);  // b loses its place
  EXPECT_EQ(index.position_of(b), std::nullopt);
  EXPECT_EQ(index.cell_at(1, 1), a);
  EXPECT_EQ(index.cell_at(2, 2), std::nullopt);

  assign_cell_id(index, a, 1, 1);  // where it already is: nothing changes
  EXPECT_EQ(index.position_of(a), (CellPosition{1, 1}));

  remove_cell_id(index, b);  // unbound: nothing changes
  EXPECT_EQ(index.cell_at(1, 1), a);
  remove_cell_id(index, a);
  EXPECT_EQ(index.cell_at(1, 1), std::nullopt);
  EXPECT_EQ(index.position_of(a), std::nullopt);
}

// Many bindings, moves and removals on a small grid, so that positions and
// identities collide often and tables grow and shift entries back on erasure:
// the index always agrees with a plain map of what it should hold.
TEST(GridIndex, AgreesWithAPlainMapThroughManyBindingsAndRemovals) {
  GridIndex index = new_grid_index(SheetId(1), 0, 0, generator_from(1'000'000));
  std::map<std::pair<std::uint32_t, std::uint32_t>, CellId> expected;
  std::mt19937_64 random(7);
  for (int step = 0; step < 60'000; ++step) {
    const CellId cell(random() % 3'000 + 1);
    const std::uint32_t row = random() % 60, col = random() % 40;
    if (random() % 5 == 0) {
      remove_cell_id(index, cell);
      std::erase_if(expected, [&](const auto& entry) { return entry.second == cell; });
    } else {
      assign_cell_id(index, cell, row, col);
      std::erase_if(expected, [&](const auto& entry) { return entry.second == cell; });
      expected[{row, col}] = cell;
    }
  }
  for (std::uint32_t row = 0; row < 60; ++row) {
    for (std::uint32_t col = 0; col < 40; ++col) {
      auto at = expected.find({row, col});
      const std::optional<CellId> want = at == expected.end() ? std::nullopt : std::optional(at->second);
      ASSERT_EQ(index.cell_at(row, col), want) << row << "," << col;
      if (want) {
        ASSERT_EQ(index.position_of(*want), (CellPosition{row, col}));
      }
    }
  }
  for (std::uint32_t row = 0; row < index.row_count(); ++row) ASSERT_EQ(index.row_position(*index.row_id_at(row)), row);
  for (std::uint32_t col = 0; col < index.col_count(); ++col) ASSERT_EQ(index.col_position(*index.col_id_at(col)), col);
  for (std::uint64_t id = 1; id <= 3'000; ++id) {
    const bool placed = std::ranges::any_of(expected, [&](const auto& entry) { return entry.second == CellId(id); });
    ASSERT_EQ(index.position_of(CellId(id)).has_value(), placed) << id;
  }
}

TEST(GridIndex, BindingAListAtOnceEqualsBindingItCellByCell) {
  std::vector<PlacedCell> cells;
  std::mt19937_64 random(11);
  for (int i = 0; i < 5'000; ++i)
    cells.emplace_back(CellId(random() % 2'000 + 1), CellPosition{std::uint32_t(random() % 90), std::uint32_t(random() % 30)});
  GridIndex at_once = new_grid_index(SheetId(1), 10, 5, generator_from(1));
  GridIndex one_by_one = new_grid_index(SheetId(1), 10, 5, generator_from(1));
  assign_cell_ids(at_once, cells);
  for (const PlacedCell& cell : cells) assign_cell_id(one_by_one, cell.id(), cell.at.row, cell.at.col);
  EXPECT_EQ(row_ids(at_once), row_ids(one_by_one));
  EXPECT_EQ(col_ids(at_once), col_ids(one_by_one));
  for (std::uint32_t row = 0; row < 90; ++row)
    for (std::uint32_t col = 0; col < 30; ++col) ASSERT_EQ(at_once.cell_at(row, col), one_by_one.cell_at(row, col));
  for (std::uint64_t id = 1; id <= 2'000; ++id) ASSERT_EQ(at_once.position_of(CellId(id)), one_by_one.position_of(CellId(id)));
}

TEST(GridIndex, AssignBeyondTheGridExtendsIt) {
  GridIndex index = new_grid_index(SheetId(1), 1, 1, generator_from(1));
  assign_cell_id(index, CellId(99), 3, 1);
  EXPECT_EQ(index.row_count(), 4u);
  EXPECT_EQ(index.col_count(), 2u);
  EXPECT_EQ(index.cell_at(3, 1), CellId(99));
}

TEST(GridIndex, FromOrderReadsIdentitiesAndSkipsUnreadableTextsConsistently) {
  const std::vector<std::string> rows = {std::string(id_hex(0x10)), "not an id", std::string(id_hex(0x30))};
  const std::vector<std::string> cols = {"A", "+b"};
  auto gen = generator_from(500);
  GridIndex index = grid_index_from_order(SheetId(1), rows, cols, gen);
  EXPECT_EQ(index.row_count(), 2u);
  EXPECT_EQ(index.row_id_at(1), 0x30u);
  EXPECT_EQ(index.row_position(0x30), 1u);  // list and index agree
  EXPECT_EQ(index.col_position(0xb), 1u);
  EXPECT_EQ(gen->draw(), 500u);  // nothing drawn
}


// Cells at (r, c) for r, c < 4 with identity 100 + 10r + c, on 4 rows of ids 1..4 and columns 5..8.
GridIndex four_by_four() {
  GridIndex index = new_grid_index(SheetId(1), 4, 4, generator_from(1));
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 4; ++c) assign_cell_id(index, CellId(100 + 10 * r + c), r, c);
  return index;
}

TEST(GridIndex, InsertedLinesPushCellsAndLinesAlong) {
  struct Case {
    LineAxis axis;
    std::uint32_t at, count;
    std::vector<LineId> lines;  // the axis's identities afterwards
  };
  const Case cases[] = {
      {LineAxis::Rows, 1, 2, {1, 9, 10, 2, 3, 4}},
      {LineAxis::Rows, 0, 1, {9, 1, 2, 3, 4}},
      {LineAxis::Rows, 40, 1, {1, 2, 3, 4, 9}},  // past the end appends
      {LineAxis::Cols, 3, 1, {5, 6, 7, 9, 8}},
      {LineAxis::Cols, 2, 0, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    GridIndex index = four_by_four();
    std::vector<LineId> fresh = insert_lines(index, c.axis, c.at, c.count);
    EXPECT_EQ(fresh.size(), c.count);
    const bool rows = c.axis == LineAxis::Rows;
    const std::vector<LineId> ids = rows ? row_ids(index) : col_ids(index);
    EXPECT_EQ(ids, c.lines);
    for (std::uint32_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(rows ? index.row_position(c.lines[i]) : index.col_position(c.lines[i]), i);
    for (std::uint32_t r = 0; r < 4; ++r)
      for (std::uint32_t col = 0; col < 4; ++col) {
        std::uint32_t line = rows ? r : col;
        if (line >= c.at) line += c.count;
        const CellPosition at = rows ? CellPosition{line, col} : CellPosition{r, line};
        EXPECT_EQ(index.position_of(CellId(100 + 10 * r + col)), at);
        EXPECT_EQ(index.cell_at(at.row, at.col), CellId(100 + 10 * r + col));
      }
  }
}

TEST(GridIndex, DeletedLinesTakeTheirCellsAndPullTheRestBack) {
  GridIndex index = four_by_four();
  std::vector<CellId> removed = delete_lines(index, LineAxis::Rows, 1, 2);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<CellId>{CellId(110), CellId(111), CellId(112), CellId(113), CellId(120),
                                          CellId(121), CellId(122), CellId(123)}));
  EXPECT_EQ(row_ids(index), (std::vector<LineId>{1, 4}));
  EXPECT_EQ(index.row_position(4), 1u);
  EXPECT_EQ(index.row_position(2), std::nullopt);
  EXPECT_EQ(index.position_of(CellId(110)), std::nullopt);
  EXPECT_EQ(index.cell_at(1, 3), CellId(133));
  EXPECT_EQ(index.cell_at(0, 3), CellId(103));
  EXPECT_EQ(index.cell_at(2, 0), std::nullopt);

  delete_lines(index, LineAxis::Cols, 0, 1);
  EXPECT_EQ(index.cell_at(1, 0), CellId(131));
  EXPECT_EQ(index.col_count(), 3u);
  // Freed records are reused without disturbing the moved cells.
  assign_cell_id(index, CellId(7), 0, 0);
  EXPECT_EQ(index.cell_at(0, 0), CellId(7));
  EXPECT_EQ(index.cell_at(0, 1), CellId(102));
}

}  // namespace
}  // namespace zem::doc
