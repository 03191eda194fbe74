// Where an error read from JSON text is placed: the column counts the bytes
// read on that line. Each case gives the text read up to the failure; a value
// of the wrong type is read whole when it is a scalar and not at all when it
// is an array or object; a repeated key stands at its closing quote.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/json/src/json_io.hpp"
#include "platform/json/tests/sample_records.hpp"

namespace {

using namespace zem::json;

template <class T>
std::string error_of(std::string_view text) {
  const auto result = from_json_str<T>(text);
  return result ? "ok" : result.error().display();
}

struct Case {
  std::string (*read)(std::string_view);
  std::string_view text;
  std::string_view message;
  std::string_view read_before;  // the text read when the error is met
};

constexpr auto pane = &error_of<sample::Pane>;
constexpr auto numbers = &error_of<sample::Numbers>;
constexpr auto misc = &error_of<sample::Misc>;
constexpr auto filter = &error_of<sample::ColumnFilter>;
constexpr auto only = &error_of<sample::Only>;
constexpr auto fill = &error_of<sample::Fill>;

const Case kCases[] = {
    // Invalid type: scalars read whole, arrays and objects not begun.
    {numbers, R"({"u32":true})", "invalid type: boolean `true`, expected u32", R"({"u32":true)"},
    {numbers, R"({"u8":"x"})", "invalid type: string \"x\", expected u8", R"({"u8":"x")"},
    {numbers, R"({"u32":2.5})", "invalid type: floating point `2.5`, expected u32", R"({"u32":2.5)"},
    {numbers, R"({"f64": {}})", "invalid type: map, expected f64", R"({"f64": )"},
    {numbers, R"({"f64":[1]})", "invalid type: sequence, expected f64", R"({"f64":)"},
    {misc, R"({"value1":1,"flags":[]})", "invalid type: sequence, expected a map", R"({"value1":1,"flags":)"},
    {misc, R"({"value1":1,"fills":{}})", "invalid type: map, expected a sequence", R"({"value1":1,"fills":)"},
    {pane, "{}", "missing field `x_split`", "{}"},
    {pane, "  []x", "invalid length 0, expected struct Pane with 3 elements", "  []"},
    {filter, R"({"type":[]})", "invalid type: sequence, expected variant identifier", R"({"type":)"},
    {only, R"({"One":{}})", "invalid type: map, expected unit", R"({"One":)"},
    {fill, R"({"Gradient":[]})", "invalid length 0, expected struct variant Fill::Gradient with 2 elements",
     R"({"Gradient":[])"},
    // Invalid value and numbers out of range: the number read whole.
    {numbers, R"({"u8":256,"u16":1})", "invalid value: integer `256`, expected u8", R"({"u8":256)"},
    {numbers, R"({"f64":1e999})", "number out of range", R"({"f64":1e999)"},
    // Unknown variants: the name read with its closing quote.
    {only, R"("Two")", "unknown variant `Two`, expected `One`", R"("Two")"},
    {filter, R"({"type":"nope"})", "unknown variant `nope`, expected one of `values`, `dynamic`, `top10`, `clear`",
     R"({"type":"nope")"},
    // A repeated key: its closing quote, whatever stands before its colon.
    {pane, R"({"x_split":1,"x_split":2})", "duplicate field `x_split`", R"({"x_split":1,"x_split")"},
    {pane, "{\"x_split\":1,\"x_split\" \t: 2}", "duplicate field `x_split`", R"({"x_split":1,"x_split")"},
    {filter, R"({"type":"clear","type":"clear"})", "duplicate field `type`", R"({"type":"clear","type")"},
    // Syntax: the offending byte read; the end of the text read whole.
    {numbers, R"({"u8":1} x)", "trailing characters", R"({"u8":1} x)"},
    {pane, R"({"x_split":1)", "EOF while parsing an object", R"({"x_split":1)"},
    {pane, "", "EOF while parsing a value", ""},
    {pane, R"({"top_left_cell":"a\q"})", "invalid escape", R"({"top_left_cell":"a\q)"},
    {pane, R"({"top_left_cell":"\u12x4"})", "invalid escape", R"({"top_left_cell":"\u12x)"},
    {only, "One", "expected value", "O"},
    {pane, R"({"x_split":01})", "invalid number", R"({"x_split":01)"},
};

TEST(JsonErrorPositions, ColumnCountsTheBytesRead) {
  for (const Case& c : kCases) {
    ASSERT_TRUE(c.text.starts_with(c.read_before)) << c.text;
    const std::string expected = std::string(c.message) + " at line 1 column " + std::to_string(c.read_before.size());
    EXPECT_EQ(c.read(c.text), expected) << c.text;
  }
}

TEST(JsonErrorPositions, LinesCountFromOneAndColumnsRestartOnEach) {
  EXPECT_EQ(error_of<sample::Numbers>("{\n  \"u8\":\n  [1]}"), "invalid type: sequence, expected u8 at line 3 column 2");
  EXPECT_EQ(error_of<sample::Pane>("{\"x_split\":1,\n\"x_split\":2}"), "duplicate field `x_split` at line 2 column 9");
  EXPECT_EQ(error_of<sample::Numbers>("{\"u8\":1}\n\n  x"), "trailing characters at line 3 column 3");
  // A line feed met where it may not stand belongs to the line it ends.
  EXPECT_EQ(error_of<sample::Pane>("{\n\"top_left_cell\":\"a\nb\"}"),
            "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 19");
  EXPECT_EQ(error_of<sample::Pane>("{\"top_left_cell\":\"\\\n\"}"), "invalid escape at line 1 column 20");
  EXPECT_EQ(error_of<sample::Pane>("{\"x_split\":1,\n"), "EOF while parsing a value at line 2 column 0");
}

}  // namespace
