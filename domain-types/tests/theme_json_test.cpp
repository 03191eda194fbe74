#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/theme_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(ThemeJson, ReadsAndWritesTheStoredForm) {
  struct Case {
    std::string text;
    std::string result;
  } cases[] = {
      {R"({"colors":[]})", R"({"colors":[],"majorFont":null,"minorFont":null})"},
      {R"({"minorFont":"Calibri","colors":[{"name":"accent1","color":"#4472C4"},{"name":"accent2","color":"#ED7D31","source":null}]})",
       R"({"colors":[{"name":"accent1","color":"#4472C4"},{"name":"accent2","color":"#ED7D31"}],"majorFont":null,"minorFont":"Calibri"})"},
      {R"({"colors":[{"name":"dk1","color":"#000000","source":{"val":"windowText","type":"sysClr","last_clr":"000000","x":1}},)"
       R"({"name":"lt1","color":"#FFFFFF","source":{"type":"srgb","val":"x"}}],"name":"Office","majorFont":"Aptos"})",
       R"({"colors":[{"name":"dk1","color":"#000000","source":{"type":"sysClr","val":"windowText","last_clr":"000000"}},)"
       R"({"name":"lt1","color":"#FFFFFF","source":{"type":"srgb"}}],"majorFont":"Aptos","minorFont":null,"name":"Office"})"},
      {R"([[["accent1","#fff",["sysClr","a","b"]]],null,null])",
       R"({"colors":[{"name":"accent1","color":"#fff","source":{"type":"sysClr","val":"a","last_clr":"b"}}],"majorFont":null,"minorFont":null})"},
      {R"({"majorFont":"a","minorFont":"b","name":"n"})", "missing field `colors`"},
      {R"({"colors":null})", "invalid type: null, expected a sequence"},
      {R"({"colors":[],"colors":[]})", "duplicate field `colors`"},
      {R"([[],null])", "invalid length 2, expected struct ThemeData with 4 elements"},
      {R"([[],null,null,null,null])", "trailing characters"},
      {R"("Office")", "invalid type: string \"Office\", expected struct ThemeData"},
      {R"({"colors":[{"color":"#fff"}]})", "missing field `name`"},
      {R"({"colors":[{}]})", "missing field `name`"},
      {R"({"colors":[["a"]]})", "invalid length 1, expected struct ThemeColor with 3 elements"},
      {R"({"colors":[{"name":"a","color":"b","source":{"type":"SysClr","val":"x","last_clr":"y"}}]})",
       "unknown variant `SysClr`, expected `srgb` or `sysClr`"},
      {R"({"colors":[{"name":"a","color":"b","source":{"val":"x","last_clr":"y"}}]})", "missing field `type`"},
      {R"({"colors":[{"name":"a","color":"b","source":{"type":"sysClr","val":"x"}}]})", "missing field `last_clr`"},
      {R"({"colors":[{"name":"a","color":"b","source":["sysClr","x"]}]})",
       "invalid length 1, expected struct variant ThemeColorSource::SysClr with 2 elements"},
      {R"({"colors":[{"name":"a","color":"b","source":"srgb"}]})",
       "invalid type: string \"srgb\", expected internally tagged enum ThemeColorSource"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(written_or_error<ThemeData>(c.text)), c.result) << c.text;
}

TEST(ThemeJson, ColourMapsAndTheExportedTheme) {
  auto map = theme_color_map_of_text(
      R"({"colors":[{"name":"accent1","color":"#111111"},{"name":"accent2","color":"#222222"},{"name":"accent1","color":"#333333"}]})");
  EXPECT_EQ(map, (ThemeColorMap{{"accent1", "#333333"}, {"accent2", "#222222"}}));
  EXPECT_TRUE(theme_color_map_of_text(R"({"color_palette":[{"name":"a","color":"b"}]})").empty());
  EXPECT_TRUE(theme_color_map_of_text("not json").empty());

  struct Case {
    const char* stored;
    const char* exported;  // written form, or "none"
  } cases[] = {
      {R"({"colors":[{"name":"a","color":"b"}]})", R"({"colors":[{"name":"a","color":"b"}],"majorFont":null,"minorFont":null})"},
      {R"({"color_palette":[{"name":"a","color":"b"}],"minor_font":"Arial"})",
       R"({"colors":[{"name":"a","color":"b"}],"majorFont":null,"minorFont":"Arial"})"},
      {R"({"colors":[],"name":"Only a name"})", "none"},
      {R"({"colors":[],"major_font":"Arial"})", R"({"colors":[],"majorFont":"Arial","minorFont":null})"},
      {"{}", "none"},
      {"[", "none"},
  };
  for (const auto& c : cases) {
    auto theme = theme_for_export(c.stored);
    EXPECT_EQ(theme ? to_json_text(*theme).value() : "none", c.exported) << c.stored;
  }
}

}  // namespace
}  // namespace zem::domain
