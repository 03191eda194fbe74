#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/json/src/unions.hpp"

namespace zem::domain {

struct SrgbSource : json::Unit {};
// A system colour: its name and the colour last computed for it.
struct SysClrSource {
  std::string val;
  std::string last_clr;

  friend bool operator==(const SysClrSource&, const SysClrSource&) = default;
};
// How a theme colour was defined.
struct ThemeColorSource : std::variant<SrgbSource, SysClrSource> {
  using variant::variant;
};

struct ThemeColor {
  std::string name;
  std::string color;
  std::optional<ThemeColorSource> source;

  friend bool operator==(const ThemeColor&, const ThemeColor&) = default;
};

// The workbook theme: named colours in the order given, and the two fonts.
struct ThemeData {
  std::vector<ThemeColor> colors;
  std::optional<std::string> majorFont;
  std::optional<std::string> minorFont;
  std::optional<std::string> name;

  friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

// A second stored form of the theme, only read.
struct InternalTheme {
  std::vector<ThemeColor> color_palette;
  std::optional<std::string> major_font;
  std::optional<std::string> minor_font;

  friend bool operator==(const InternalTheme&, const InternalTheme&) = default;
};

// Colour name to colour text; of two colours with one name the later wins.
using ThemeColorMap = std::unordered_map<std::string, std::string>;
ThemeColorMap theme_color_map(const ThemeData& theme);

}  // namespace zem::domain
