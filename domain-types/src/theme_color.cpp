#include "domain-types/src/theme_color.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/base/src/number_parse.hpp"

namespace zem::domain {
namespace {

constexpr std::string_view kThemePrefix = "theme:";
constexpr double kFlat = 1e-10;

// A two-character hexadecimal pair, "+" allowed in front; unreadable is 0.
int hex_pair(std::string_view pair) {
  if (pair.starts_with('+')) pair.remove_prefix(1);
  unsigned value = 0;
  auto [end, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
  return pair.empty() || ec != std::errc() || end != pair.data() + pair.size() ? 0 : int(value);
}

double hue_channel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return (q - p) * 6 * t + p;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return (2.0 / 3 - t) * (q - p) * 6 + p;
  return p;
}

int to_byte(double c) {
  const double v = std::round(c * 255);
  return std::isnan(v) ? 0 : int(std::clamp(v, 0.0, 255.0));
}

void resolve_text(std::string& color, const ThemeColorMap& theme) {
  if (color.starts_with(kThemePrefix)) color = resolve_theme_color(color, theme);
}

void resolve_field(std::optional<std::string>& color, const ThemeColorMap& theme) {
  if (color) resolve_text(*color, theme);
}

}  // namespace

std::string apply_tint(std::string_view color, double tint) {
  std::string_view hex = color;
  if (hex.starts_with('#')) hex.remove_prefix(1);
  if (color.empty() || hex.size() < 6) return std::string(color);
  const double r = hex_pair(hex.substr(0, 2)) / 255.0;
  const double g = hex_pair(hex.substr(2, 2)) / 255.0;
  const double b = hex_pair(hex.substr(4, 2)) / 255.0;

  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  const double l = 0.5 * (mx + mn);
  const double d = mx - mn;
  double s = 0;
  double h = 0;
  if (std::fabs(d) >= kFlat) {
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (std::fabs(mx - r) < kFlat) {
      h = (g - b) / d + (g < b ? 6 : 0);
    } else if (std::fabs(mx - g) < kFlat) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h *= 60;
  }

  const double lt = tint < 0 ? (tint + 1) * l : (1 - tint) * l + tint;
  std::array<double, 3> rgb{lt, lt, lt};
  if (std::fabs(s) >= kFlat) {
    const double q = lt < 0.5 ? (s + 1) * lt : s + lt - s * lt;
    const double p = lt + lt - q;
    const double k = h / 360;
    rgb = {hue_channel(p, q, k + 1.0 / 3), hue_channel(p, q, k), hue_channel(p, q, k - 1.0 / 3)};
  }

  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (double c : rgb) {
    const int byte = to_byte(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

std::string resolve_theme_color(std::string_view color, const ThemeColorMap& theme) {
  if (!color.starts_with(kThemePrefix)) return std::string(color);
  const std::string_view rest = color.substr(kThemePrefix.size());
  const auto colon = rest.find(':');
  const std::string name(rest.substr(0, colon));
  if (name.empty()) return std::string(color);
  const auto slot = theme.find(name);
  if (slot == theme.end()) return std::string(color);
  if (colon != std::string_view::npos) {
    if (const auto tint = num::parse_standard(rest.substr(colon + 1))) return apply_tint(slot->second, *tint);
  }
  return slot->second;
}

void resolve_theme_colors(CellFormat& format, const ThemeColorMap& theme) {
  resolve_field(format.fontColor, theme);
  resolve_field(format.backgroundColor, theme);
  resolve_field(format.patternForegroundColor, theme);
  if (format.borders) {
    for (auto side : {&CellBorders::top, &CellBorders::right, &CellBorders::bottom, &CellBorders::left,
                      &CellBorders::diagonal, &CellBorders::vertical, &CellBorders::horizontal}) {
      if (auto& line = (*format.borders).*side) resolve_field(line->color, theme);
    }
  }
  if (format.gradientFill) {
    for (auto& stop : format.gradientFill->stops) resolve_text(stop.color, theme);
  }
}

}  // namespace zem::domain
