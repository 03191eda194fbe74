// Loading sheets of thousands of cells, which the loader reads in pieces from
// the end of the list: what a later entry replaces, and which error a sheet
// with several bad cells reports, must still follow list order.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>

#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

constexpr std::size_t kCells = 6000;

// Random cells on a small grid with repeated identities and positions; some
// blank, some with only a formula, some array anchors.
std::vector<domain::CellData> random_cells(unsigned trial) {
  std::mt19937 rng(trial);
  auto below = [&](std::uint32_t n) { return std::uint32_t(rng() % n); };
  std::vector<domain::CellData> cells;
  for (std::size_t i = 0; i < kCells; ++i) {
    const std::uint32_t kind = below(10);
    domain::CellData c = cell_data(CellRow{1 + below(4000), below(60), below(12),
                                           kind < 2 ? CellValue::null() : num(double(i))});
    if (kind == 1 && below(2) == 0) c.identityFormula = formula(std::to_string(i));
    if (kind == 9) c.arrayRef = "B2:C" + std::to_string(2 + below(5));
    cells.push_back(std::move(c));
  }
  return cells;
}

bool is_blank(const domain::CellData& c) { return c.value.is_null() && !c.formula && !c.identityFormula; }

TEST(LongSheetLoad, LaterEntriesWinInListOrder) {
  for (unsigned trial = 1; trial <= 3; ++trial) {
    const std::vector<domain::CellData> cells = random_cells(trial);
    DocMirror mirror;
    load(mirror, domain::SheetSnapshot{uuid_text(sheet_id(1)), "Long", 0, 0, cells});
    const SheetId S = sheet_id(1);

    // The model: the last entry of each identity and of each position, the
    // last non-blank entry of each position, the last anchor of each cell.
    std::map<std::string, std::size_t> last_of_id;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> last_at, last_filled_at;
    std::map<std::string, std::size_t> last_anchor;
    std::uint32_t used_rows = 0, row_extent = 0;
    std::set<std::uint32_t> filled_cols;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const domain::CellData& c = cells[i];
      last_of_id[std::string(c.cellId.view())] = i;
      last_at[{c.row, c.col}] = i;
      row_extent = std::max(row_extent, c.row + 1);
      if (is_blank(c)) continue;
      last_filled_at[{c.row, c.col}] = i;
      filled_cols.insert(c.col);
      used_rows = std::max(used_rows, c.row + 1);
      if (c.arrayRef) last_anchor[std::string(c.cellId.view())] = i;
    }
    auto id_of = [&](std::size_t i) { return CellId(uuid::to_u128(*uuid::parse(cells[i].cellId.view()))); };

    for (const auto& [text, i] : last_of_id) {
      const CellId id = id_of(i);
      EXPECT_EQ(mirror.position_of(S, id), (CellPosition{cells[i].row, cells[i].col})) << i;
      EXPECT_EQ(*mirror_value_by_cell_id(mirror, id), cells[i].value) << i;
      const IdentityFormula* f = mirror_cell_formula(mirror, id);
      EXPECT_EQ(f != nullptr ? std::optional(*f) : std::nullopt, cells[i].identityFormula) << i;
    }
    for (std::uint32_t row = 0; row < 60; ++row) {
      for (std::uint32_t col = 0; col < 12; ++col) {
        auto filled = last_filled_at.find({row, col});
        EXPECT_EQ(mirror.value_at(S, row, col),
                  filled != last_filled_at.end() ? cells[filled->second].value : CellValue::null());
        auto at = last_at.find({row, col});
        std::optional<CellId> expected;
        if (at != last_at.end() && last_of_id[std::string(cells[at->second].cellId.view())] == at->second) {
          expected = id_of(at->second);
        }
        EXPECT_EQ(mirror.cell_id_at(S, row, col), expected) << row << "," << col;
      }
    }
    for (const auto& [text, i] : last_anchor) {
      const SpillProjection* p = mirror.projections.find(id_of(i));
      ASSERT_NE(p, nullptr) << i;
      // Rows from B2 to the second corner's row.
      EXPECT_EQ(p->rows, a1_cell_to_position(cells[i].arrayRef->substr(3))->row) << i;
    }
    for (std::uint32_t col = 0; col < 12; ++col) {
      const PagedColumn* column = mirror.dense_column(S, col);
      ASSERT_EQ(column != nullptr, filled_cols.contains(col)) << col;
      if (column != nullptr) {
        EXPECT_EQ(column->size(), used_rows) << col;
      }
    }
    EXPECT_EQ(mirror.sheet(S)->used_rows, used_rows);
    EXPECT_EQ(mirror.sheet(S)->row_extent, row_extent);
    EXPECT_EQ(mirror.sheet(S)->cell_count(), last_of_id.size());
    expect_consistent(mirror);
  }
}

TEST(LongSheetLoad, TheFirstBadCellInListOrderGivesTheError) {
  enum class Fault { BadLength, BadGroups, OutsideTheGrid, BadIdOutsideTheGrid };
  struct Case {
    std::vector<std::pair<std::size_t, Fault>> faults;
    const char* message;
  };
  const Case cases[] = {
      {{{100, Fault::BadLength}, {5000, Fault::BadGroups}},
       "UUID parse error: invalid length: expected length 32 for simple format, found 3"},
      {{{5000, Fault::BadLength}, {100, Fault::BadGroups}}, "UUID parse error: invalid group count: expected 5, found 2"},
      {{{1500, Fault::BadLength}, {1501, Fault::BadGroups}},
       "UUID parse error: invalid length: expected length 32 for simple format, found 3"},
      {{{40, Fault::OutsideTheGrid}, {kCells - 1, Fault::BadLength}},
       "Invalid input: cell at row 1048576, column 0 lies outside the sheet (1048576 rows, 16384 columns)"},
      {{{kCells - 1, Fault::OutsideTheGrid}, {3000, Fault::BadLength}},
       "UUID parse error: invalid length: expected length 32 for simple format, found 3"},
      {{{2048, Fault::BadIdOutsideTheGrid}}, "UUID parse error: invalid group count: expected 5, found 2"},
  };
  for (const Case& c : cases) {
    std::vector<domain::CellData> cells = random_cells(7);
    for (const auto& [at, fault] : c.faults) {
      if (fault == Fault::BadLength) cells[at].cellId = "abc";
      if (fault == Fault::BadGroups || fault == Fault::BadIdOutsideTheGrid) cells[at].cellId = "ab-cd";
      if (fault == Fault::OutsideTheGrid || fault == Fault::BadIdOutsideTheGrid) {
        cells[at].row = 1048576;
        cells[at].col = 0;
      }
    }
    DocMirror mirror;
    auto result = mirror_load_sheet(mirror, domain::SheetSnapshot{uuid_text(sheet_id(1)), "Bad", 0, 0, cells});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(display(result.error()), c.message);
    EXPECT_EQ(mirror.sheet_count(), 0u);
  }
}

}  // namespace
}  // namespace zem::core::mirror
