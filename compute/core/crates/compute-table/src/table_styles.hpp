#pragma once

// The built-in table styles and what one of them gives a cell of its table:
// fill, text colour, boldness and border lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compute/core/crates/types/value-types/src/hex_color.hpp"

namespace zem::table {

using Color = value::Rgba;

struct BuiltinTableStyle {
  std::string_view id;
  std::string_view name;
  std::optional<Color> header_row_fill;
  std::optional<Color> header_row_font;
  std::optional<Color> total_row_fill;
  std::optional<Color> total_row_font;
  std::optional<Color> first_column_fill;
  std::optional<Color> first_column_font;
  std::optional<Color> last_column_fill;
  std::optional<Color> last_column_font;
  std::optional<Color> first_row_stripe_fill;
  std::optional<Color> second_row_stripe_fill;
  std::optional<Color> first_column_stripe_fill;
  std::optional<Color> second_column_stripe_fill;
  std::optional<Color> whole_table_font;
  std::optional<Color> border_color;
};

inline constexpr std::string_view kDefaultStyleId = "TableStyleMedium2";

// Built once, on first use; keyed by exact id.
const std::unordered_map<std::string_view, BuiltinTableStyle>& builtin_table_styles();

// The fields of a table that decide its cells' look.
struct TableLook {
  std::string_view style;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  std::uint32_t column_count = 0;
  bool has_header_row = false;
  bool has_totals_row = false;
  bool banded_rows = false;
  bool banded_columns = false;
  bool emphasize_first_column = false;
  bool emphasize_last_column = false;
};

struct BorderLine {
  // 0: the outline of the table and of its header and totals rows;
  // 1: the line under the header and above the totals. None: no line.
  std::optional<std::uint8_t> code;
  std::optional<Color> color;
  friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

struct TableCellStyle {
  std::optional<Color> fill;
  std::optional<Color> font_color;
  std::optional<bool> bold;
  BorderLine top;
  BorderLine bottom;
  BorderLine left;
  BorderLine right;
  friend bool operator==(const TableCellStyle&, const TableCellStyle&) = default;
};

// None outside the table. An unknown style id (letter case counts) draws as
// the default style.
std::optional<TableCellStyle> builtin_table_style(const TableLook& table, std::uint32_t row, std::uint32_t col);

}  // namespace zem::table
