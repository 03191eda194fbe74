#pragma once

#include <optional>
#include <string_view>

#include "domain-types/src/theme.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::SrgbSource);
ZEM_JSON_OBJECT_CODEC(zem::domain::SysClrSource);
ZEM_JSON_OBJECT_CODEC(zem::domain::ThemeColorSource);
ZEM_JSON_OBJECT_CODEC(zem::domain::ThemeColor);
ZEM_JSON_OBJECT_CODEC(zem::domain::ThemeData);
ZEM_JSON_OBJECT_CODEC(zem::domain::InternalTheme);

namespace zem::domain {

// The colour map of a stored theme text; empty when the text does not read.
ThemeColorMap theme_color_map_of_text(std::string_view stored);

// The theme an export takes from a stored theme text: the text as a theme
// with a colour or a font, else as the second form, else none.
std::optional<ThemeData> theme_for_export(std::string_view stored);

}  // namespace zem::domain
