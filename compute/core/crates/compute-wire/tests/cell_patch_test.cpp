#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compute/core/crates/compute-wire/src/cell_patch.hpp"
#include "compute/core/crates/compute-wire/tests/expected_bytes.hpp"

namespace zem::wire {
namespace {

using domain::ChangedCell;
using testing::Bytes;
using testing::hex;
using value::CellValue;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kNone = 0xFFFFFFFF;
const std::string kSheet = "s1";
const ViewportRect kRect{2, 1, 5, 3};

ChangedCell changed(std::uint32_t row, std::uint32_t col, CellValue value, std::optional<std::string> display = {},
                    std::string sheet = kSheet) {
  ChangedCell c;
  c.cellId = "c";
  c.sheetId = std::move(sheet);
  c.row = row;
  c.col = col;
  c.value = std::move(value);
  c.displayText = std::move(display);
  return c;
}

Bytes& record(Bytes& b, std::uint32_t row, std::uint32_t col, double value, std::uint32_t shown,
              std::uint32_t error, std::uint16_t flags, std::uint16_t style, std::uint16_t shown_len,
              std::uint16_t error_len, std::uint32_t fill = 0, std::uint32_t font = 0) {
  return b.u32(row).u32(col).f64(value).u32(shown).u32(error).u16(flags).u16(style).u16(shown_len).u16(error_len)
      .u32(fill).u32(font);
}

TEST(ViewportCellPatch, ChangedAndSpilledCellsInsideTheRectangle) {
  domain::RecalcResult recalc;
  recalc.changedCells = {
      changed(2, 1, CellValue::number(1.5), "1.50"),
      changed(3, 2, CellValue::error(value::CellErrorKind::Div0)),
      changed(5, 3, CellValue::error(value::CellErrorKind::Circ), "#REF!"),
      changed(3, 2, CellValue::number(9), "9", "other sheet"),
      changed(6, 2, CellValue::number(9), "9"),
      changed(kNone, 2, CellValue::number(9), "9"),
      changed(4, 1, CellValue::text("same")),
  };
  recalc.changedCells[0].formatIdx = 3;
  recalc.changedCells[0].extraFlags = 0x08;
  recalc.changedCells[6].displayText = "same";
  recalc.projectionChanges = {
      {"src", kSheet,
       {{"p1", 4, 2, CellValue::boolean(true)},
        {"p2", 4, 3, CellValue::null()},
        {"p3", 5, 1, CellValue::error(value::CellErrorKind::Na)},
        {"p4", 5, 2, CellValue::column({CellValue::number(1)})},
        {"p5", 9, 2, CellValue::number(1)}}},
      {"src", "other sheet", {{"p6", 4, 2, CellValue::number(1)}}},
  };
  recalc.errors = {{"x", "elsewhere", "boom"}};
  CfColorMap colors;
  colors[cf_color_key(2, 1)] = {0xFF0000FF, 0x00FF00FF};
  colors[cf_color_key(4, 2)] = {0x0000FFFF, 0};
  const std::string palette = "PAL";

  std::string out;
  ASSERT_TRUE(encode_viewport_cells(out, recalc, kSheet, kRect, TrailingBlock{5, palette}, &colors));

  Bytes b;
  b.u32(4).u32(42).u16(2).u8(1 | 2 | 4).u8(0).u32(0).text(kSheet);
  record(b, 2, 1, 1.5, 0, kNone, 0x09, 3, 4, 0, 0xFF0000FF, 0x00FF00FF);
  record(b, 3, 2, kNaN, kNone, 4, 0x04, 0, 0, 7);
  record(b, 5, 3, kNaN, 11, 16, 0x04, 0, 5, 5);
  record(b, 4, 1, kNaN, 21, kNone, 0x02, 0, 4, 0);
  b.text("1.50#DIV/0!#REF!#REF!same" "TRUE#N/A#N/A{...}");
  b.u32(4);
  record(b, 4, 2, 1, 25, kNone, 0x103, 0, 4, 0, 0x0000FFFF, 0);
  record(b, 4, 3, kNaN, kNone, kNone, 0x100, 0, 0, 0);
  record(b, 5, 1, kNaN, 29, 33, 0x104, 0, 4, 4);
  record(b, 5, 2, kNaN, 37, kNone, 0x101, 0, 5, 0);
  b.u16(5).u32(3).text(palette);
  EXPECT_EQ(hex(out), hex(b.str()));
}

TEST(ViewportCellPatch, NothingInsideGivesTheBareHeader) {
  domain::RecalcResult recalc;
  recalc.changedCells = {changed(0, 0, CellValue::number(1), "1")};
  std::string out;
  ASSERT_TRUE(encode_viewport_cells(out, recalc, kSheet, kRect, std::nullopt, nullptr));
  EXPECT_EQ(hex(out), hex(Bytes().u32(0).u32(0).u16(2).u8(0).u8(0).u32(0).text(kSheet).str()));

  const auto refused = encode_viewport_cells(out, recalc, std::string(70000, 's'), kRect, std::nullopt, nullptr);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "70000 sheet id bytes exceed the limit of 65535");
}

}  // namespace
}  // namespace zem::wire
