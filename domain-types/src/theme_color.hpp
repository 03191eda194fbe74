#pragma once

// Theme colour references ("theme:accent1", "theme:accent1:0.4") made concrete
// before a format is shown or measured.

#include <string>
#include <string_view>

#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/theme.hpp"

namespace zem::domain {

// Every colour of the format that refers to the theme; tint fields untouched.
void resolve_theme_colors(CellFormat& format, const ThemeColorMap& theme);

// A reference the theme cannot answer comes back unchanged.
std::string resolve_theme_color(std::string_view color, const ThemeColorMap& theme);

// Lightens (tint > 0) or darkens (tint < 0) a "#RRGGBB" colour in HSL; a text
// too short to read comes back unchanged.
std::string apply_tint(std::string_view color, double tint);

}  // namespace zem::domain
