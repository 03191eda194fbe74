// The render patch after formats changed: per registered viewport the changed
// cells inside it, the styles the palette gained and conditional colours.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/render/range_patch.hpp"
#include "compute/core/src/storage/tests/render_engine.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;

std::string hex_of(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

template <class T>
T read_le(std::string_view bytes, std::size_t at) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= T(std::uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

// The payloads of a patch by viewport identifier (the order is free).
std::map<std::string, std::string> pairs_of(std::string_view bytes) {
  std::map<std::string, std::string> out;
  const std::uint16_t count = read_le<std::uint16_t>(bytes, 0);
  std::size_t at = 2;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t id_length = std::uint8_t(bytes[at++]);
    std::string id(bytes.substr(at, id_length));
    at += id_length;
    const std::uint32_t length = read_le<std::uint32_t>(bytes, at);
    at += 4;
    out.emplace(std::move(id), std::string(bytes.substr(at, length)));
    at += length;
  }
  EXPECT_EQ(at, bytes.size());
  return out;
}

TEST(RangeRenderPatch, GoldenBytesOfOneFormattedCell) {
  RenderEngine e(2, 2, {placed(0, 0, CellValue::number(1.5))});
  e.viewport("v1", 0, 0, 2, 2);
  const domain::SheetRange a1[] = {{0, 0, 0, 0}};
  domain::CellFormat patch = number_format("0.00");
  patch.bold = true;
  auto formatted = set_format_for_ranges(e.state, render_sheet, a1, patch);
  auto patch_bytes = build_range_render_patch(e.state, e.state.render, render_sheet, formatted->first);
  ASSERT_TRUE(patch_bytes.has_value());
  const auto pairs = pairs_of(*patch_bytes);
  ASSERT_EQ(pairs.size(), 1u);
  const std::string& cells = pairs.at("v1");
  EXPECT_EQ(read_le<std::uint32_t>(cells, 0), 1u);  // one changed cell
  EXPECT_EQ(cells.substr(16, 32), e.hex());
  EXPECT_EQ(read_le<std::uint8_t>(cells, 10), 4);  // a palette part follows
  EXPECT_NE(cells.find("1.50"), std::string::npos);
  EXPECT_EQ(hex_of(*patch_bytes), 
            "0100027631bf0000000100000004000000200004000000000030303030303030303030303030303030303030303030303030303030"
            "303031300000000000000000000000000000f83f00000000ffffffff01000000040000000000000000000000312e353000005d0000"
            "0000000100230000007fc02118000000000700f82a000007000000070001000e000000040000120000000700190000000600001f00"
            "00000400010043616c69627269233030303030306e6f6e6567656e6572616c626f74746f6d302e3030");
}

TEST(RangeRenderPatch, EveryViewportOfTheSheetGetsTheCellsInsideIt) {
  RenderEngine e(3, 3, {placed(0, 0, CellValue::number(1)), placed(2, 2, CellValue::number(2))});
  e.viewport("top", 0, 0, 1, 1);
  e.viewport("bottom", 2, 2, 3, 3);
  e.viewport("empty", 1, 1, 1, 1);
  e.state.viewports["elsewhere"] = {cell::SheetId(0x99), 0, 0, 3, 3, 0};
  const TouchedCell touched[] = {{cell_at(0, 0), 0, 0}, {cell_at(2, 2), 2, 2}, {cell_at(1, 1), 1, 1}};
  e.own_format(cell_at(1, 1), bold());  // outside every viewport, still interned
  const auto pairs = pairs_of(*build_range_render_patch(e.state, e.state.render, render_sheet, touched));
  ASSERT_EQ(pairs.size(), 3u);
  ASSERT_TRUE(pairs.contains("bottom") && pairs.contains("empty") && pairs.contains("top"));
  EXPECT_EQ(read_le<std::uint32_t>(pairs.at("bottom"), 0), 1u);
  EXPECT_EQ(read_le<std::uint32_t>(pairs.at("top"), 0), 1u);
  EXPECT_EQ(read_le<std::uint32_t>(pairs.at("empty"), 0), 0u);
  EXPECT_EQ(read_le<std::uint8_t>(pairs.at("top"), 10), 4);
  EXPECT_EQ(e.state.render.palettes.at(render_sheet).styles.size(), 2u);

  // The same cells again: nothing new in the palette, so no palette part.
  const auto again = pairs_of(*build_range_render_patch(e.state, e.state.render, render_sheet, touched));
  EXPECT_EQ(read_le<std::uint8_t>(again.at("top"), 10), 0);
  EXPECT_EQ(pairs_of(*build_range_render_patch(e.state, e.state.render, cell::SheetId(0x98), touched)).size(), 0u);
}

TEST(RangeRenderPatch, ChangedCellFlagsAndDisplayTexts) {
  RenderEngine e(1, 3, {placed(0, 0, CellValue::number(2)), placed(0, 1, CellValue::number(0.25))});
  e.state.recalc.formula_texts[cell_at(0, 0)] = "=1+1";
  e.comment(cell_at(0, 0));
  e.sparkline(0, 0);
  e.hyperlink(cell_at(0, 0), "https://example.org/");
  e.own_format(cell_at(0, 1), number_format("0%"));
  mirror::mirror_set_cell_formula(e.state.mirror, cell_at(0, 1), parser::IdentityFormula{"f", {}});

  auto record = [&](std::uint32_t col, std::string sheet) {
    domain::ChangedCell cell;
    cell.cellId = id_text(cell_at(0, col).value);
    cell.sheetId = std::move(sheet);
    cell.col = col;
    cell.value = *mirror::cell_value_by_id(e.state.mirror, cell_at(0, col));
    return cell;
  };
  std::vector<domain::ChangedCell> cells = {record(0, e.hex()), record(1, e.hex()), record(0, "not a sheet")};
  cells.push_back(record(1, e.hex()));
  cells.back().row = ~0u;
  fill_changed_cell_display_texts(e.state, e.state.render, cells);
  mark_changed_cell_flags(e.state, cells);
  EXPECT_EQ(cells[0].extraFlags, 0x78);
  EXPECT_EQ(cells[0].displayText, "2");
  EXPECT_EQ(cells[1].extraFlags, 0x08);
  EXPECT_EQ(cells[1].displayText, "25%");
  EXPECT_EQ(cells[2].extraFlags, 0);
  EXPECT_EQ(cells[2].displayText, std::nullopt);
  EXPECT_EQ(cells[3].extraFlags, 0);
  EXPECT_EQ(cells[3].displayText, std::nullopt);
}

TEST(RangeRenderPatch, ConditionalColoursPerCell) {
  RenderEngine e(1, 1, {});
  EXPECT_FALSE(collect_cf_colors(e.state.render, render_sheet).has_value());
  auto& results = e.state.render.cf_results[render_sheet];
  CfCellResult scaled{0, 0};
  scaled.color_scale = value::Rgba{1, 2, 3, 255};
  scaled.style.emplace().fontColor = value::Rgba{255, 0, 0, 255};
  scaled.style->backgroundColor = value::Rgba{9, 9, 9, 255};
  CfCellResult styled{0, 1};
  styled.style.emplace().backgroundColor = value::Rgba{0, 0, 255, 128};
  CfCellResult bold_only{0, 2};
  bold_only.style.emplace().bold = true;
  CfCellResult bar_only{0, 3};
  bar_only.data_bar = CfDataBarOutcome{};
  for (const CfCellResult& r : {scaled, styled, bold_only, bar_only}) results[cell_position_key(r.row, r.col)] = r;
  EXPECT_FALSE(collect_cf_colors(e.state.render, cell::SheetId(0x99)).has_value());
  const auto colors = collect_cf_colors(e.state.render, render_sheet);
  ASSERT_TRUE(colors.has_value());
  EXPECT_EQ(colors->size(), 2u);
  EXPECT_EQ(colors->find(wire::cf_color_key(0, 0))->value, (wire::CfColors{0x010203ffu, 0xff0000ffu}));
  EXPECT_EQ(colors->find(wire::cf_color_key(0, 1))->value, (wire::CfColors{0x0000ff80u, 0}));
}

}  // namespace
}  // namespace zem::core::store
