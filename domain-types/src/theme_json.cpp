#include "domain-types/src/theme_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_STRUCT(d::SrgbSource, "SrgbSource");
ZEM_JSON_RECORD(d::SysClrSource, "ThemeColorSource::SysClr", struct_variant, field<&Self::val>("val"),
                field<&Self::last_clr>("last_clr"));
ZEM_JSON_INTERNAL_UNION(d::ThemeColorSource, "ThemeColorSource", "type", unit("srgb"), fields("sysClr"));

ZEM_JSON_RECORD(d::ThemeColor, "ThemeColor", field<&Self::name>("name"), field<&Self::color>("color"),
                field<&Self::source>("source", dflt));

// The fonts are written as null when unset, the name left out.
ZEM_JSON_RECORD(d::ThemeData, "ThemeData", field<&Self::colors>("colors"),
                field<&Self::majorFont>("majorFont", null_absent), field<&Self::minorFont>("minorFont", null_absent),
                field<&Self::name>("name", dflt));

ZEM_JSON_RECORD(d::InternalTheme, "InternalTheme", field<&Self::color_palette>("color_palette", dflt),
                field<&Self::major_font>("major_font"), field<&Self::minor_font>("minor_font"));

namespace zem::domain {

ThemeColorMap theme_color_map(const ThemeData& theme) {
  ThemeColorMap map;
  for (const auto& color : theme.colors) map[color.name] = color.color;
  return map;
}

ThemeColorMap theme_color_map_of_text(std::string_view stored) {
  auto theme = json::from_json_str<ThemeData>(stored);
  return theme ? theme_color_map(*theme) : ThemeColorMap{};
}

std::optional<ThemeData> theme_for_export(std::string_view stored) {
  auto has_content = [](const auto& colors, const auto& major, const auto& minor) {
    return !colors.empty() || major || minor;
  };
  if (auto theme = json::from_json_str<ThemeData>(stored);
      theme && has_content(theme->colors, theme->majorFont, theme->minorFont)) {
    return std::move(*theme);
  }
  auto internal = json::from_json_str<InternalTheme>(stored);
  if (!internal || !has_content(internal->color_palette, internal->major_font, internal->minor_font)) {
    return std::nullopt;
  }
  return ThemeData{std::move(internal->color_palette), std::move(internal->major_font),
                   std::move(internal->minor_font), std::nullopt};
}

}  // namespace zem::domain
