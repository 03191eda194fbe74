#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/identity.hpp"

namespace zem::doc {
namespace {

SharedIdentityGenerator generator_from(std::uint64_t next) { return std::make_shared<IdentityGenerator>(0, next); }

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
  EXPECT_EQ(std::vector<LineId>(index.row_ids().begin(), index.row_ids().end()), (std::vector<LineId>{1, 2}));
  EXPECT_EQ(std::vector<LineId>(index.col_ids().begin(), index.col_ids().end()), (std::vector<LineId>{3, 4, 5}));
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

}  // namespace
}  // namespace zem::doc
