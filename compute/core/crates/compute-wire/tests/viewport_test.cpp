#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/crates/compute-wire/src/palette.hpp"
#include "compute/core/crates/compute-wire/src/viewport.hpp"
#include "compute/core/crates/compute-wire/tests/expected_bytes.hpp"

namespace zem::wire {
namespace {

using testing::Bytes;
using testing::hex;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kNone = 0xFFFFFFFF;

ViewportCellEntry cell(double value, std::uint16_t flags, std::optional<std::string> display = std::nullopt,
                       std::optional<std::string> error = std::nullopt) {
  ViewportCellEntry e;
  e.value = value;
  e.flags = flags;
  e.display_text = std::move(display);
  e.error_text = std::move(error);
  return e;
}

Bytes& cell_record(Bytes& b, double value, std::uint32_t shown, std::uint32_t error, std::uint16_t flags,
                   std::uint16_t style, std::uint16_t shown_len, std::uint16_t error_len) {
  return b.f64(value).u32(shown).u32(error).u16(flags).u16(style).u16(shown_len).u16(error_len).u32(0).u32(0);
}

TEST(ViewportResponse, LayoutOfEveryCellKindAndSection) {
  using namespace cell_flag;
  ViewportRenderData data;
  data.first_row = 4;
  data.first_column = 1;
  data.row_span = 2;
  data.column_span = 4;
  data.cells = {
      cell(kNaN, kEmpty),
      cell(1.5, kNumber | kFormula, "1.50"),
      cell(kNaN, kText | kComment, "hi"),
      cell(1, kBoolean | kHyperlink, "TRUE"),
      cell(kNaN, kError | kFormula, "#DIV/0!", "#DIV/0!"),
      cell(2, kNumber, "1.50"),
      cell(-3, kNumber | kSparkline, "-3"),
      cell(7, kNumber, "7"),
  };
  data.cells[1].style_index = 1;
  data.cells[6].has_visual = true;
  data.cells[6].data_bar = ViewportDataBar{25.0f, 0x638EC6FF, 50.0f, 0xFF0000FF, true, true, false, true};
  data.cells[7].has_visual = true;
  data.cells[7].icon = ViewportIcon{icon_set_id(domain::CFIconSetName::rating5), 2, true};
  data.cells[5].icon = ViewportIcon{1, 1, false};  // without has_visual: not sent
  domain::CellFormat bold;
  bold.bold = true;
  data.styles = {domain::CellFormat{}, bold};
  data.merges = {{4, 1, 5, 2}};
  data.rows = {{4, 20.0f, false}, {5, 0.0f, true}};
  data.columns = {{1, 72.0f, false}, {2, 64.5f, false}, {3, 72.0f, false}, {4, 72.0f, false}};
  data.row_positions = {80.0, 100.0};
  data.column_positions = {72.0, 144.0, 208.5, 280.5};

  std::string palette;
  write_style_palette(palette, data.styles, 3);
  Bytes b;
  b.u32(4).u32(1).u32(8).u32(std::uint32_t(palette.size())).u32(20);
  b.u16(2).u16(4).u16(1).u16(2).u16(4).u8(0x21).u8(0).u16(1).u16(1);
  cell_record(b, kNaN, kNone, kNone, 0, 0, 0, 0);
  cell_record(b, 1.5, 0, kNone, 0x09, 1, 4, 0);
  cell_record(b, kNaN, 4, kNone, 0x12, 0, 2, 0);
  cell_record(b, 1, 6, kNone, 0x43, 0, 4, 0);
  cell_record(b, kNaN, 10, 10, 0x0C, 0, 7, 7);
  cell_record(b, 2, 0, kNone, 0x01, 0, 4, 0);
  cell_record(b, -3, 17, kNone, 0x421, 0, 2, 0);
  cell_record(b, 7, 19, kNone, 0x401, 0, 1, 0);
  b.text("1.50hiTRUE#DIV/0!-37");
  b.u32(4).u32(1).u32(5).u32(2);
  b.u32(4).f32(20).u32(0).u32(5).f32(0).u32(1);
  b.u32(1).f32(72).u32(0).u32(2).f32(64.5f).u32(0).u32(3).f32(72).u32(0).u32(4).f32(72).u32(0);
  b.text(palette);
  b.u32(6).f32(25).u32(0x638EC6FF).u32(1 | 2 | 8).f32(50).u32(0xFF0000FF);
  b.u32(7).u8(19).u8(2).u8(1).u8(0);
  b.f64(80).f64(100).f64(72).f64(144).f64(208.5).f64(280.5);

  std::string out;
  ASSERT_TRUE(encode_viewport_response(out, data, true, 3));
  EXPECT_EQ(hex(out), hex(b.str()));
}

TEST(ViewportResponse, EmptyWindowStillCarriesThePalette) {
  ViewportRenderData data;
  data.row_span = 70000;  // the span field saturates
  std::string out;
  ASSERT_TRUE(encode_viewport_response(out, data, false, 0));
  Bytes b;
  b.u32(0).u32(0).u32(0).u32(8).u32(0).u16(0xFFFF).u16(0).u16(0).u16(0).u16(0).u8(0x20).u8(0).u16(0).u16(0);
  b.u16(0).u16(0).u32(0);
  EXPECT_EQ(hex(out), hex(b.str()));
}

TEST(ViewportResponse, LongTextsAreCutAtACharacterBoundary) {
  const std::string ascii(70000, 'a');
  const std::string split = std::string(65534, 'b') + "\xC3\xA9";  // é spans bytes 65534 and 65535
  StringInterner interner(0);
  const TextRef a = interner.intern_string(ascii);
  const TextRef s = interner.intern_string(split);
  EXPECT_EQ(a.offset, 0u);
  EXPECT_EQ(a.length, 65535);
  EXPECT_EQ(s.offset, 65535u);
  EXPECT_EQ(s.length, 65534);
  const TextRef again = interner.intern_string(ascii);
  EXPECT_EQ(again.offset, 0u);
  EXPECT_EQ(interner.pool().size(), 65535u + 65534u);
}

TEST(ViewportResponse, AWindowTooLargeForItsCountsIsRefusedWhole) {
  ViewportRenderData whole_grid;
  whole_grid.rows.resize(1'048'576);
  std::string out = "kept";
  const auto refused = encode_viewport_response(out, whole_grid, false, 0);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "1048576 row records exceed the limit of 65535");
  EXPECT_EQ(out, "kept");

  ViewportRenderData bars;
  bars.cells.resize(65536);
  for (auto& c : bars.cells) {
    c.has_visual = true;
    c.data_bar = ViewportDataBar{};
  }
  const auto too_many_bars = encode_viewport_response(out, bars, false, 0);
  ASSERT_FALSE(too_many_bars);
  EXPECT_EQ(too_many_bars.error().message, "65536 data bars exceed the limit of 65535");
  EXPECT_EQ(out, "kept");
}

TEST(StringPairs, Envelope) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(hex(encode_string_pairs(Pairs{}).value()), "00 00 ");
  EXPECT_EQ(hex(encode_string_pairs(Pairs{{"a", "xyz"}}).value()), "01 00 01 61 03 00 00 00 78 79 7a ");
  EXPECT_EQ(hex(encode_string_pairs(Pairs{{"vp", ""}, {"", "q"}}).value()),
            "02 00 02 76 70 00 00 00 00 00 01 00 00 00 71 ");
  const auto refused = encode_string_pairs(Pairs{{std::string(256, 'i'), "x"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "256 identifier bytes exceed the limit of 255");
}

}  // namespace
}  // namespace zem::wire
