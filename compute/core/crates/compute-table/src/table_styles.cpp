#include "compute/core/crates/compute-table/src/table_styles.hpp"

#include <array>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::table {
namespace {

// Eight colours per style: header fill, header text, first stripe, second
// stripe, body text, totals fill, totals text, border.
struct Definition {
  std::string_view id;
  std::string_view name;
  std::array<std::string_view, 8> colors;
};

constexpr Definition kDefinitions[] = {
    {"TableStyleLight1", "Light 1", {"#000000", "#FFFFFF", "#FFFFFF", "#F2F2F2", "#000000", "#FFFFFF", "#000000", "#000000"}},
    {"TableStyleLight2", "Light 2", {"#4472C4", "#FFFFFF", "#FFFFFF", "#D6DCE5", "#000000", "#FFFFFF", "#000000", "#4472C4"}},
    {"TableStyleLight3", "Light 3", {"#ED7D31", "#FFFFFF", "#FFFFFF", "#FCE4D6", "#000000", "#FFFFFF", "#000000", "#ED7D31"}},
    {"TableStyleLight4", "Light 4", {"#A5A5A5", "#FFFFFF", "#FFFFFF", "#EDEDED", "#000000", "#FFFFFF", "#000000", "#A5A5A5"}},
    {"TableStyleLight5", "Light 5", {"#FFC000", "#000000", "#FFFFFF", "#FFF2CC", "#000000", "#FFFFFF", "#000000", "#FFC000"}},
    {"TableStyleLight6", "Light 6", {"#5B9BD5", "#FFFFFF", "#FFFFFF", "#DDEBF7", "#000000", "#FFFFFF", "#000000", "#5B9BD5"}},
    {"TableStyleLight7", "Light 7", {"#70AD47", "#FFFFFF", "#FFFFFF", "#E2EFDA", "#000000", "#FFFFFF", "#000000", "#70AD47"}},
    {"TableStyleLight8", "Light 8", {"#FFFFFF", "#4472C4", "#FFFFFF", "#D6DCE5", "#000000", "#FFFFFF", "#4472C4", "#4472C4"}},
    {"TableStyleLight9", "Light 9", {"#FFFFFF", "#ED7D31", "#FFFFFF", "#FCE4D6", "#000000", "#FFFFFF", "#ED7D31", "#ED7D31"}},
    {"TableStyleLight10", "Light 10", {"#FFFFFF", "#A5A5A5", "#FFFFFF", "#EDEDED", "#000000", "#FFFFFF", "#A5A5A5", "#A5A5A5"}},
    {"TableStyleLight11", "Light 11", {"#FFFFFF", "#FFC000", "#FFFFFF", "#FFF2CC", "#000000", "#FFFFFF", "#FFC000", "#FFC000"}},
    {"TableStyleLight12", "Light 12", {"#FFFFFF", "#5B9BD5", "#FFFFFF", "#DDEBF7", "#000000", "#FFFFFF", "#5B9BD5", "#5B9BD5"}},
    {"TableStyleLight13", "Light 13", {"#FFFFFF", "#70AD47", "#FFFFFF", "#E2EFDA", "#000000", "#FFFFFF", "#70AD47", "#70AD47"}},
    {"TableStyleLight14", "Light 14", {"#4472C4", "#FFFFFF", "#D6DCE5", "#B4C6E7", "#000000", "#4472C4", "#FFFFFF", "#2F5496"}},
    {"TableStyleLight15", "Light 15", {"#ED7D31", "#FFFFFF", "#FCE4D6", "#F8CBAD", "#000000", "#ED7D31", "#FFFFFF", "#C65911"}},
    {"TableStyleLight16", "Light 16", {"#A5A5A5", "#FFFFFF", "#EDEDED", "#DBDBDB", "#000000", "#A5A5A5", "#FFFFFF", "#7F7F7F"}},
    {"TableStyleLight17", "Light 17", {"#FFC000", "#000000", "#FFF2CC", "#FFE699", "#000000", "#FFC000", "#000000", "#BF8F00"}},
    {"TableStyleLight18", "Light 18", {"#5B9BD5", "#FFFFFF", "#DDEBF7", "#BDD7EE", "#000000", "#5B9BD5", "#FFFFFF", "#2E75B6"}},
    {"TableStyleLight19", "Light 19", {"#70AD47", "#FFFFFF", "#E2EFDA", "#C6E0B4", "#000000", "#70AD47", "#FFFFFF", "#538135"}},
    {"TableStyleLight20", "Light 20", {"#9E480E", "#FFFFFF", "#FFFFFF", "#F4B183", "#000000", "#9E480E", "#FFFFFF", "#9E480E"}},
    {"TableStyleLight21", "Light 21", {"#7030A0", "#FFFFFF", "#FFFFFF", "#E2D1F2", "#000000", "#7030A0", "#FFFFFF", "#7030A0"}},
    {"TableStyleLight22", "Light 22", {"#4472C4", "#FFFFFF", "#FFFFFF", "#D6E4F0", "#000000", "#4472C4", "#FFFFFF", "#8FAADC"}},
    {"TableStyleLight23", "Light 23", {"#ED7D31", "#FFFFFF", "#FFFFFF", "#F8CBAD", "#000000", "#ED7D31", "#FFFFFF", "#F4B183"}},
    {"TableStyleLight24", "Light 24", {"#A5A5A5", "#FFFFFF", "#FFFFFF", "#D9D9D9", "#000000", "#A5A5A5", "#FFFFFF", "#C0C0C0"}},
    {"TableStyleLight25", "Light 25", {"#FFC000", "#FFFFFF", "#FFFFFF", "#FFE699", "#000000", "#FFC000", "#FFFFFF", "#FFD966"}},
    {"TableStyleLight26", "Light 26", {"#5B9BD5", "#FFFFFF", "#FFFFFF", "#BDD7EE", "#000000", "#5B9BD5", "#FFFFFF", "#9DC3E6"}},
    {"TableStyleLight27", "Light 27", {"#70AD47", "#FFFFFF", "#FFFFFF", "#C6EFCE", "#000000", "#70AD47", "#FFFFFF", "#A9D18E"}},
    {"TableStyleLight28", "Light 28", {"#264478", "#FFFFFF", "#FFFFFF", "#B4C6E7", "#000000", "#264478", "#FFFFFF", "#8DB4E2"}},
    {"TableStyleMedium1", "Medium 1", {"#FFFFFF", "#000000", "#FFFFFF", "#F2F2F2", "#000000", "#FFFFFF", "#000000", "#9B9B9B"}},
    {"TableStyleMedium2", "Medium 2", {"#4472C4", "#FFFFFF", "#FFFFFF", "#D6DCE5", "#000000", "#4472C4", "#FFFFFF", "#8FAADC"}},
    {"TableStyleMedium3", "Medium 3", {"#ED7D31", "#FFFFFF", "#FFFFFF", "#FCE4D6", "#000000", "#ED7D31", "#FFFFFF", "#F4B183"}},
    {"TableStyleMedium4", "Medium 4", {"#A5A5A5", "#FFFFFF", "#FFFFFF", "#EDEDED", "#000000", "#A5A5A5", "#FFFFFF", "#C9C9C9"}},
    {"TableStyleMedium5", "Medium 5", {"#FFC000", "#000000", "#FFFFFF", "#FFF2CC", "#000000", "#FFC000", "#000000", "#FFD966"}},
    {"TableStyleMedium6", "Medium 6", {"#5B9BD5", "#FFFFFF", "#FFFFFF", "#DDEBF7", "#000000", "#5B9BD5", "#FFFFFF", "#9DC3E6"}},
    {"TableStyleMedium7", "Medium 7", {"#70AD47", "#FFFFFF", "#FFFFFF", "#E2EFDA", "#000000", "#70AD47", "#FFFFFF", "#A9D18E"}},
    {"TableStyleMedium8", "Medium 8", {"#4472C4", "#FFFFFF", "#D6DCE5", "#B4C6E7", "#000000", "#4472C4", "#FFFFFF", "#4472C4"}},
    {"TableStyleMedium9", "Medium 9", {"#ED7D31", "#FFFFFF", "#FCE4D6", "#F8CBAD", "#000000", "#ED7D31", "#FFFFFF", "#ED7D31"}},
    {"TableStyleMedium10", "Medium 10", {"#A5A5A5", "#FFFFFF", "#EDEDED", "#DBDBDB", "#000000", "#A5A5A5", "#FFFFFF", "#A5A5A5"}},
    {"TableStyleMedium11", "Medium 11", {"#FFC000", "#000000", "#FFF2CC", "#FFE699", "#000000", "#FFC000", "#000000", "#FFC000"}},
    {"TableStyleMedium12", "Medium 12", {"#5B9BD5", "#FFFFFF", "#DDEBF7", "#BDD7EE", "#000000", "#5B9BD5", "#FFFFFF", "#5B9BD5"}},
    {"TableStyleMedium13", "Medium 13", {"#70AD47", "#FFFFFF", "#E2EFDA", "#C6E0B4", "#000000", "#70AD47", "#FFFFFF", "#70AD47"}},
    {"TableStyleMedium14", "Medium 14", {"#FFFFFF", "#4472C4", "#FFFFFF", "#D6DCE5", "#000000", "#4472C4", "#FFFFFF", "#4472C4"}},
    {"TableStyleMedium15", "Medium 15", {"#FFFFFF", "#ED7D31", "#FFFFFF", "#FCE4D6", "#000000", "#ED7D31", "#FFFFFF", "#ED7D31"}},
    {"TableStyleMedium16", "Medium 16", {"#FFFFFF", "#A5A5A5", "#FFFFFF", "#EDEDED", "#000000", "#A5A5A5", "#FFFFFF", "#A5A5A5"}},
    {"TableStyleMedium17", "Medium 17", {"#FFFFFF", "#BF8F00", "#FFFFFF", "#FFF2CC", "#000000", "#FFC000", "#000000", "#FFC000"}},
    {"TableStyleMedium18", "Medium 18", {"#FFFFFF", "#5B9BD5", "#FFFFFF", "#DDEBF7", "#000000", "#5B9BD5", "#FFFFFF", "#5B9BD5"}},
    {"TableStyleMedium19", "Medium 19", {"#FFFFFF", "#70AD47", "#FFFFFF", "#E2EFDA", "#000000", "#70AD47", "#FFFFFF", "#70AD47"}},
    {"TableStyleMedium20", "Medium 20", {"#FFFFFF", "#000000", "#FFFFFF", "#D9D9D9", "#000000", "#000000", "#FFFFFF", "#000000"}},
    {"TableStyleMedium21", "Medium 21", {"#4472C4", "#FFFFFF", "#FFFFFF", "#B4C6E7", "#000000", "#4472C4", "#FFFFFF", "#4472C4"}},
    {"TableStyleMedium22", "Medium 22", {"#ED7D31", "#FFFFFF", "#FFFFFF", "#F8CBAD", "#000000", "#ED7D31", "#FFFFFF", "#ED7D31"}},
    {"TableStyleMedium23", "Medium 23", {"#A5A5A5", "#FFFFFF", "#FFFFFF", "#DBDBDB", "#000000", "#A5A5A5", "#FFFFFF", "#A5A5A5"}},
    {"TableStyleMedium24", "Medium 24", {"#FFC000", "#000000", "#FFFFFF", "#FFE699", "#000000", "#FFC000", "#000000", "#FFC000"}},
    {"TableStyleMedium25", "Medium 25", {"#5B9BD5", "#FFFFFF", "#FFFFFF", "#BDD7EE", "#000000", "#5B9BD5", "#FFFFFF", "#5B9BD5"}},
    {"TableStyleMedium26", "Medium 26", {"#70AD47", "#FFFFFF", "#FFFFFF", "#C6E0B4", "#000000", "#70AD47", "#FFFFFF", "#70AD47"}},
    {"TableStyleMedium27", "Medium 27", {"#9E480E", "#FFFFFF", "#FFFFFF", "#F4B183", "#000000", "#9E480E", "#FFFFFF", "#9E480E"}},
    {"TableStyleMedium28", "Medium 28", {"#7030A0", "#FFFFFF", "#FFFFFF", "#CDA3DE", "#000000", "#7030A0", "#FFFFFF", "#7030A0"}},
    {"TableStyleDark1", "Dark 1", {"#000000", "#FFFFFF", "#737373", "#595959", "#FFFFFF", "#000000", "#FFFFFF", "#000000"}},
    {"TableStyleDark2", "Dark 2", {"#4472C4", "#FFFFFF", "#8FAADC", "#6F92D2", "#FFFFFF", "#4472C4", "#FFFFFF", "#4472C4"}},
    {"TableStyleDark3", "Dark 3", {"#ED7D31", "#FFFFFF", "#F4B183", "#E9956A", "#FFFFFF", "#ED7D31", "#FFFFFF", "#ED7D31"}},
    {"TableStyleDark4", "Dark 4", {"#A5A5A5", "#FFFFFF", "#C9C9C9", "#B7B7B7", "#000000", "#A5A5A5", "#FFFFFF", "#A5A5A5"}},
    {"TableStyleDark5", "Dark 5", {"#FFC000", "#000000", "#FFD966", "#FFC93D", "#000000", "#FFC000", "#000000", "#FFC000"}},
    {"TableStyleDark6", "Dark 6", {"#5B9BD5", "#FFFFFF", "#9DC3E6", "#7DAFE0", "#000000", "#5B9BD5", "#FFFFFF", "#5B9BD5"}},
    {"TableStyleDark7", "Dark 7", {"#70AD47", "#FFFFFF", "#A9D18E", "#8CC265", "#000000", "#70AD47", "#FFFFFF", "#70AD47"}},
    {"TableStyleDark8", "Dark 8", {"#4472C4", "#FFFFFF", "#4472C4", "#2F5496", "#FFFFFF", "#2F5496", "#FFFFFF", "#2F5496"}},
    {"TableStyleDark9", "Dark 9", {"#ED7D31", "#FFFFFF", "#ED7D31", "#C65911", "#FFFFFF", "#C65911", "#FFFFFF", "#C65911"}},
    {"TableStyleDark10", "Dark 10", {"#A5A5A5", "#FFFFFF", "#A5A5A5", "#7F7F7F", "#FFFFFF", "#7F7F7F", "#FFFFFF", "#7F7F7F"}},
    {"TableStyleDark11", "Dark 11", {"#5B9BD5", "#FFFFFF", "#5B9BD5", "#2E75B6", "#FFFFFF", "#2E75B6", "#FFFFFF", "#2E75B6"}},
};

Color color(std::string_view text) {
  auto parsed = value::parse_hex_color(text);
  if (!parsed) fatal("built-in table style colour does not parse");
  return *parsed;
}

BuiltinTableStyle build(const Definition& d) {
  BuiltinTableStyle s{d.id, d.name};
  const Color header_fill = color(d.colors[0]);
  const Color header_text = color(d.colors[1]);
  const Color first_stripe = color(d.colors[2]);
  const Color second_stripe = color(d.colors[3]);
  s.header_row_fill = s.first_column_fill = s.last_column_fill = header_fill;
  s.header_row_font = s.first_column_font = s.last_column_font = header_text;
  s.first_row_stripe_fill = s.first_column_stripe_fill = first_stripe;
  s.second_row_stripe_fill = s.second_column_stripe_fill = second_stripe;
  s.whole_table_font = color(d.colors[4]);
  s.total_row_fill = color(d.colors[5]);
  s.total_row_font = color(d.colors[6]);
  s.border_color = color(d.colors[7]);
  return s;
}

}  // namespace

const std::unordered_map<std::string_view, BuiltinTableStyle>& builtin_table_styles() {
  // Never destroyed: detached engine threads may outlive static destruction.
  static const auto* const styles = [] {
    auto* map = new std::unordered_map<std::string_view, BuiltinTableStyle>();
    for (const Definition& d : kDefinitions) map->emplace(d.id, build(d));
    return map;
  }();
  return *styles;
}

std::optional<TableCellStyle> builtin_table_style(const TableLook& table, std::uint32_t row, std::uint32_t col) {
  if (row < table.start_row || row > table.end_row || col < table.start_col || col > table.end_col) return std::nullopt;
  const auto& styles = builtin_table_styles();
  auto found = styles.find(table.style);
  if (found == styles.end()) found = styles.find(kDefaultStyleId);
  if (found == styles.end()) fatal("DEFAULT_STYLE_ID must exist in BUILT_IN_STYLES");
  const BuiltinTableStyle& s = found->second;

  const std::uint32_t first_data_row = table.start_row + (table.has_header_row ? 1 : 0);
  const std::uint32_t offset = col - table.start_col;
  const auto line = [&](bool on, std::uint8_t code) { return BorderLine{on ? std::optional(code) : std::nullopt, s.border_color}; };
  TableCellStyle out;
  out.left = line(col == table.start_col, 0);
  out.right = line(col == table.end_col, 0);

  // Header and totals rows: their own colours, bold, the dividing line toward the body.
  const auto edge_row = [&](const std::optional<Color>& fill, const std::optional<Color>& font, bool header) {
    out.fill = fill;
    out.font_color = font;
    out.bold = true;
    out.top = line(true, header ? 0 : 1);
    out.bottom = line(true, header ? 1 : 0);
    return out;
  };
  if (table.has_header_row && row == table.start_row) return edge_row(s.header_row_fill, s.header_row_font, true);
  if (table.has_totals_row && row == table.end_row) return edge_row(s.total_row_fill, s.total_row_font, false);
  out.font_color = s.whole_table_font;
  if (table.banded_rows) {
    out.fill = (row - first_data_row) % 2 == 0 ? s.first_row_stripe_fill : s.second_row_stripe_fill;
  } else if (table.banded_columns) {
    out.fill = offset % 2 == 0 ? s.first_column_stripe_fill : s.second_column_stripe_fill;
  }
  const std::uint32_t last_offset = table.column_count == 0 ? 0 : table.column_count - 1;
  if (table.emphasize_last_column && offset == last_offset) {
    out.fill = s.last_column_fill;
    out.font_color = s.last_column_font;
    out.bold = true;
  }
  if (table.emphasize_first_column && col == table.start_col) {
    out.fill = s.first_column_fill;
    out.font_color = s.first_column_font;
    out.bold = true;
  }
  out.top = line(!table.has_header_row && row == table.start_row, 0);
  out.bottom = line(!table.has_totals_row && row == table.end_row, 0);
  out.left = line(col == table.start_col || (table.banded_rows && table.banded_columns && offset % 2 == 1), 0);
  return out;
}

}  // namespace zem::table
