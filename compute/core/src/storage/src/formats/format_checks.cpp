#include "compute/core/src/storage/src/formats/format_checks.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

constexpr double min_font_points = 1;
constexpr double max_font_points = 409;

ComputeError invalid_input(std::string message) {
  return ComputeError{ComputeError::Kind::InvalidInput, std::move(message)};
}

std::string plain_number(double value) {
  std::string out;
  num::append_positional_double(out, value, false);
  return out;
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool is_hex_color(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) return false;
  return std::all_of(text.begin() + 1, text.end(), is_hex_digit);
}

}  // namespace

std::expected<json::JsonValue, json::JsonError> cell_format_to_json_value(const domain::CellFormat& format) {
  return json::to_json_value(format);
}

std::expected<void, ComputeError> validate_color_value(std::string_view color, std::string_view field) {
  const bool valid = is_hex_color(color) || (color.size() > 5 && color.starts_with("theme:")) ||
                     color.starts_with("rgb(") || color.starts_with("rgba(");
  if (valid) return {};
  return std::unexpected(invalid_input(fmt::format(
      "Invalid {}: \"{}\" — expected #RGB, #RRGGBB, #RRGGBBAA, theme:name, or rgb()/rgba()", field, color)));
}

std::expected<void, ComputeError> validate_cell_format(const domain::CellFormat& format) {
  if (format.fontSize) {
    const double points = *format.fontSize / 1000.0;
    if (points < min_font_points || points > max_font_points)
      return std::unexpected(invalid_input(fmt::format("fontSize must be {}-{} pt, got {} pt",
                                                       plain_number(min_font_points),
                                                       plain_number(max_font_points), plain_number(points))));
  }
  const std::pair<const std::optional<std::string>*, std::string_view> colors[] = {
      {&format.fontColor, "fontColor"},
      {&format.backgroundColor, "backgroundColor"},
      {&format.patternForegroundColor, "patternForegroundColor"},
  };
  for (const auto& [color, field] : colors) {
    if (!*color) continue;
    if (auto checked = validate_color_value(**color, field); !checked) return checked;
  }
  return {};
}

std::string display_sheet_id(cell::SheetId sheet) { return cell::debug_text(sheet); }

}  // namespace zem::core::store
