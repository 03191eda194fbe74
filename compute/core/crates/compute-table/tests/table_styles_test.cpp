#include <gtest/gtest.h>

#include "compute/core/crates/compute-table/src/table_styles.hpp"

namespace zem::table {
namespace {

Color rgb(std::string_view hex) { return *value::parse_hex_color(hex); }
BorderLine line(std::optional<std::uint8_t> code, std::string_view border = "#8FAADC") { return {code, rgb(border)}; }
constexpr std::optional<std::uint8_t> kNone = std::nullopt;

// Header, totals and banded rows on rows 0 to 5, columns 2 to 4.
TableLook medium2() {
  return {.style = "TableStyleMedium2", .start_row = 0, .start_col = 2, .end_row = 5, .end_col = 4,
          .column_count = 3, .has_header_row = true, .has_totals_row = true, .banded_rows = true};
}

TEST(TableStyles, BuiltInListIsComplete) {
  const auto& styles = builtin_table_styles();
  EXPECT_EQ(styles.size(), 67u);
  int light = 0, medium = 0, dark = 0;
  for (const auto& [id, style] : styles) {
    EXPECT_EQ(id, style.id);
    light += id.starts_with("TableStyleLight");
    medium += id.starts_with("TableStyleMedium");
    dark += id.starts_with("TableStyleDark");
    EXPECT_TRUE(style.header_row_fill && style.header_row_font && style.total_row_fill && style.total_row_font &&
                style.first_column_fill && style.first_column_font && style.last_column_fill &&
                style.last_column_font && style.first_row_stripe_fill && style.second_row_stripe_fill &&
                style.first_column_stripe_fill && style.second_column_stripe_fill && style.whole_table_font &&
                style.border_color)
        << id;
  }
  EXPECT_EQ(light, 28);
  EXPECT_EQ(medium, 28);
  EXPECT_EQ(dark, 11);
  const BuiltinTableStyle& dark11 = styles.at("TableStyleDark11");
  EXPECT_EQ(dark11.name, "Dark 11");
  EXPECT_EQ(dark11.second_column_stripe_fill, rgb("#2E75B6"));
  EXPECT_EQ(dark11.total_row_fill, rgb("#2E75B6"));
  EXPECT_EQ(styles.at("TableStyleLight1").second_row_stripe_fill, rgb("#F2F2F2"));
}

TEST(TableStyles, HeaderBodyAndTotalsCells) {
  const TableLook t = medium2();
  const struct {
    std::uint32_t row;
    std::uint32_t col;
    std::optional<TableCellStyle> style;
  } cases[] = {
      {0, 2, TableCellStyle{rgb("#4472C4"), rgb("#FFFFFF"), true, line(0), line(1), line(0), line(kNone)}},
      {1, 3, TableCellStyle{rgb("#FFFFFF"), rgb("#000000"), std::nullopt, line(kNone), line(kNone), line(kNone), line(kNone)}},
      {2, 3, TableCellStyle{rgb("#D6DCE5"), rgb("#000000"), std::nullopt, line(kNone), line(kNone), line(kNone), line(kNone)}},
      {5, 4, TableCellStyle{rgb("#4472C4"), rgb("#FFFFFF"), true, line(1), line(0), line(kNone), line(0)}},
      {6, 2, std::nullopt},
      {3, 5, std::nullopt},
      {3, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(builtin_table_style(t, c.row, c.col), c.style) << c.row << "," << c.col;
}

TEST(TableStyles, UnknownIdsDrawAsTheDefault) {
  for (std::string_view id : {"TableStyleMedium99", "tablestylemedium2", ""}) {
    TableLook t = medium2();
    t.style = id;
    EXPECT_EQ(builtin_table_style(t, 0, 2), builtin_table_style(medium2(), 0, 2)) << id;
  }
  TableLook dark = medium2();
  dark.style = "TableStyleDark1";
  EXPECT_EQ(builtin_table_style(dark, 1, 3)->fill, rgb("#737373"));
}

TEST(TableStyles, EmphasisBandsAndOutlines) {
  TableLook t = medium2();
  t.emphasize_first_column = true;
  t.emphasize_last_column = true;
  EXPECT_EQ(builtin_table_style(t, 0, 2)->fill, rgb("#4472C4"));  // the header keeps its colours
  EXPECT_EQ(builtin_table_style(t, 2, 2)->fill, rgb("#4472C4"));
  EXPECT_EQ(builtin_table_style(t, 2, 2)->bold, true);
  EXPECT_EQ(builtin_table_style(t, 2, 4)->font_color, rgb("#FFFFFF"));
  EXPECT_EQ(builtin_table_style(t, 2, 3)->bold, std::nullopt);

  TableLook bands = medium2();
  bands.banded_columns = true;
  EXPECT_EQ(builtin_table_style(bands, 1, 3)->fill, rgb("#FFFFFF"));  // rows decide the stripes
  EXPECT_EQ(builtin_table_style(bands, 1, 3)->left, line(0));          // odd column offset
  EXPECT_EQ(builtin_table_style(bands, 1, 4)->left, line(kNone));

  TableLook columns = medium2();
  columns.banded_rows = false;
  columns.banded_columns = true;
  EXPECT_EQ(builtin_table_style(columns, 1, 3)->fill, rgb("#D6DCE5"));
  EXPECT_EQ(builtin_table_style(columns, 1, 3)->left, line(kNone));

  TableLook bare = medium2();
  bare.has_header_row = bare.has_totals_row = bare.banded_rows = false;
  EXPECT_EQ(builtin_table_style(bare, 0, 3)->top, line(0));
  EXPECT_EQ(builtin_table_style(bare, 0, 3)->fill, std::nullopt);
  EXPECT_EQ(builtin_table_style(bare, 5, 3)->bottom, line(0));
  EXPECT_EQ(builtin_table_style(bare, 5, 3)->bold, std::nullopt);
}

}  // namespace
}  // namespace zem::table
