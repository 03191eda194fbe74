// One table of (record, input, expected outcome) read from the three inputs:
// JSON text, a value tree parsed from it, and buffered content gathered from it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/json/src/json_io.hpp"
#include "platform/json/tests/sample_records.hpp"

namespace {

using namespace zem::json;

enum class Input { text, value, content };

template <class T>
std::string read_as(Input input, std::string_view text) {
  std::expected<T, JsonError> result;
  if (input == Input::text) {
    result = from_json_str<T>(text);
  } else {
    auto tree = input == Input::value ? parse_json_value(text) : parse_json_content(text);
    if (!tree) return "unreadable text: " + tree.error().display();
    result = input == Input::value ? from_json_value<T>(std::move(*tree)) : from_content<T>(std::move(*tree));
  }
  return result ? "ok" : result.error().display();
}

const std::map<std::string_view, std::string (*)(Input, std::string_view)> kReaders = {
    {"Pane", &read_as<sample::Pane>},
    {"Selection", &read_as<sample::Selection>},
    {"SheetView", &read_as<sample::SheetView>},
    {"DataLabel", &read_as<sample::DataLabel>},
    {"Numbers", &read_as<sample::Numbers>},
    {"Fill", &read_as<sample::Fill>},
    {"ColumnFilter", &read_as<sample::ColumnFilter>},
    {"BoundWord", &read_as<sample::BoundWord>},
    {"Only", &read_as<sample::Only>},
    {"AxisBound", &read_as<sample::AxisBound>},
    {"ChartType", &read_as<sample::ChartType>},
    {"Grayscale", &read_as<sample::GrayscaleEffect>},
    {"Placement", &read_as<sample::FieldPlacement>},
    {"Floating", &read_as<sample::FloatingObject>},
    {"Misc", &read_as<sample::Misc>},
    {"IdentityRef", &read_as<sample::IdentityRef>},
    {"Shadowed", &read_as<sample::Shadowed>},
    {"Any", &read_as<JsonValue>},
};

// Expected outcomes: "ok", a message, kSame (the text's message without its
// position) or kSkip (not applicable: syntax is only met in text).
constexpr const char* kSame = "=";
constexpr const char* kSkip = nullptr;

struct Row {
  const char* record;
  const char* input;
  const char* text;
  const char* value = kSame;
  const char* content = kSame;
};

const Row kRows[] = {
    // Record shapes.
    {"Pane", "5", "invalid type: integer `5`, expected struct Pane at line 1 column 1"},
    {"Pane", "\"x\"", "invalid type: string \"x\", expected struct Pane at line 1 column 3"},
    {"Pane", " null", "invalid type: null, expected struct Pane at line 1 column 5"},
    {"Pane", "{}", "missing field `x_split` at line 1 column 2"},
    {"Pane", "{\"state\":\"Split\"}", "missing field `x_split` at line 1 column 17"},
    {"Pane", "{\"top_left_cell\":5}", "invalid type: integer `5`, expected a string at line 1 column 18"},
    {"Pane", "{\"X_split\":true,\"x_split\":2,\"junk\":[{\"a\":[1,2]}],\"junk\":null,\"state\":\"Split\"}", "ok"},
    {"Pane", "{\"x_split\":1,\"top_left_cell\":null,\"top_left_cell\":\"A1\",\"state\":\"Split\"}",
     "duplicate field `top_left_cell` at line 1 column 49", "ok", "duplicate field `top_left_cell`"},
    {"Pane", "{\"x_split\":1,\"state\":\"Split\",\"x_split\":\"bad\"}",
     "duplicate field `x_split` at line 1 column 38", "invalid type: string \"bad\", expected f64",
     "duplicate field `x_split`"},
    {"Pane", "{\"x\\u005fsplit\":1,\"st\\u0061te\":\"Split\",\"x_split\":2}", "duplicate field `x_split` at line 1 column 48",
     "ok", "duplicate field `x_split`"},
    {"Pane", "[1,null,\"Split\"]", "ok"},
    {"Pane", "[1]", "invalid length 1, expected struct Pane with 3 elements at line 1 column 3"},
    {"Pane", "[1,null,\"Split\",4]", "trailing characters at line 1 column 17",
     "invalid length 4, expected fewer elements in array", "invalid length 4, expected 3 elements in sequence"},
    {"Pane", "[1,null,\"Split\",]", "trailing comma at line 1 column 17", kSkip, kSkip},
    {"Pane", "[1,null,\"Split\" , ]", "trailing comma at line 1 column 19", kSkip, kSkip},
    {"DataLabel", "[]", "invalid length 1, expected struct DataLabelData with 6 elements at line 1 column 2"},
    {"DataLabel", "[true,\"ctr\"]", "ok"},
    {"DataLabel", "[true]", "invalid length 1, expected struct DataLabelData with 6 elements at line 1 column 6"},
    {"DataLabel", "{\"position\":\"t\",\"showCategory\":true,\"showCategoryName\":false}",
     "duplicate field `showCategoryName` at line 1 column 54"},
    {"DataLabel", "{\"showPercent\":true,\"position\":\"t\"}", "ok"},
    {"DataLabel", "{\"position\":\"t\",\"show\":1}", "invalid type: integer `1`, expected a boolean at line 1 column 24"},
    {"DataLabel", "{\"position\":\"t\",\"show\":null}", "invalid type: null, expected a boolean at line 1 column 27"},
    {"DataLabel", "{\"show\":\"x\"}", "invalid type: string \"x\", expected a boolean at line 1 column 11"},
    {"Shadowed", "{\"second\":\"x\"}", "invalid type: string \"x\", expected a boolean at line 1 column 13"},
    {"Shadowed", "{\"first\":true,\"second\":\"x\"}", "ok"},
    {"Shadowed", "{\"first\":true, \"second\":\"x\"}", "ok"},
    {"Shadowed", "{\"second\":true,\"first\":false}", "duplicate field `first` at line 1 column 22"},
    {"Shadowed", "{\"junk\":0,\"second\":\"x\"}", "invalid type: string \"x\", expected a boolean at line 1 column 22"},
    {"SheetView", "[]", "invalid length 1, expected struct SheetView with 6 elements at line 1 column 2"},
    {"SheetView", "[false,null,64,\"Normal\",null]", "ok"},
    {"SheetView", "[false,null]", "invalid length 4, expected struct SheetView with 6 elements at line 1 column 12"},
    {"Selection", "{\"active_cell\":\"A1\",\"ranges\":null}",
     "invalid type: null, expected a sequence at line 1 column 33"},
    {"Selection", "{\"active_cell\":\"A1\",\"ranges\":[[1]]}",
     "invalid length 1, expected a tuple of size 2 at line 1 column 33"},
    {"Selection", "{\"active_cell\":\"A1\",\"ranges\":[[1,2,3]]}", "trailing characters at line 1 column 36",
     "invalid length 3, expected fewer elements in array", "invalid length 3, expected 2 elements in sequence"},
    {"Selection", "{\"active_cell\":5}", "invalid type: integer `5`, expected a string at line 1 column 16"},
    // Integer widths and the float/integer classification.
    {"Numbers", "{\"u8\":255,\"u16\":65535,\"u32\":4294967295,\"u64\":18446744073709551615,\"i8\":-128,"
                "\"i32\":-2147483648,\"i64\":-9223372036854775808,\"f64\":3}", "ok"},
    {"Numbers", "{\"u8\":256}", "invalid value: integer `256`, expected u8 at line 1 column 9"},
    {"Numbers", "{\"u16\":65536}", "invalid value: integer `65536`, expected u16 at line 1 column 12"},
    {"Numbers", "{\"u32\":4294967296}", "invalid value: integer `4294967296`, expected u32 at line 1 column 17"},
    {"Numbers", "{\"u32\":-1}", "invalid value: integer `-1`, expected u32 at line 1 column 9"},
    {"Numbers", "{\"u32\":2.0}", "invalid type: floating point `2.0`, expected u32 at line 1 column 10"},
    {"Numbers", "{\"u32\":1e3}", "invalid type: floating point `1000.0`, expected u32 at line 1 column 10"},
    {"Numbers", "{\"u32\":true}", "invalid type: boolean `true`, expected u32 at line 1 column 11"},
    {"Numbers", "{\"i8\":-129}", "invalid value: integer `-129`, expected i8 at line 1 column 10"},
    {"Numbers", "{\"i32\":-0}", "invalid type: floating point `-0.0`, expected i32 at line 1 column 9"},
    {"Numbers", "{\"i32\":2147483648}", "invalid value: integer `2147483648`, expected i32 at line 1 column 17"},
    {"Numbers", "{\"i64\":9223372036854775808}",
     "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 26"},
    {"Numbers", "{\"i64\":-9223372036854775809}",
     "invalid type: floating point `-9.223372036854776e18`, expected i64 at line 1 column 27"},
    {"Numbers", "{\"u64\":18446744073709551616}",
     "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 27"},
    {"Numbers", "{\"u8\":\"a\\\"b\\n\"}", "invalid type: string \"a\\\"b\\n\", expected u8 at line 1 column 14"},
    {"Numbers", "{\"f64\":\"3\"}", "invalid type: string \"3\", expected f64 at line 1 column 10"},
    {"Numbers", "{\"f64\":[3]}", "invalid type: sequence, expected f64 at line 1 column 7"},
    {"Numbers", "{\"f64\":1e400}", "number out of range at line 1 column 12", kSkip, kSkip},
    // Unit enumerations.
    {"Pane", "{\"x_split\":0,\"state\":{\"Frozen\":null}}", "ok"},
    {"Pane", "{\"x_split\":0,\"state\":\"frozen\"}",
     "unknown variant `frozen`, expected one of `Split`, `Frozen`, `FrozenSplit` at line 1 column 29"},
    {"BoundWord", "\"x\"", "unknown variant `x`, expected `auto` or `same` at line 1 column 3"},
    {"Only", "\"x\"", "unknown variant `x`, expected `One` at line 1 column 3"},
    {"Only", "{\"x\":null}", "unknown variant `x`, expected `One` at line 1 column 4"},
    {"Only", "7", "expected value at line 1 column 1", "invalid type: integer `7`, expected string or map",
     "invalid type: integer `7`, expected string or map"},
    {"Only", "null", "expected value at line 1 column 1", "invalid type: null, expected string or map",
     "invalid type: null, expected string or map"},
    {"Only", "[\"One\"]", "expected value at line 1 column 1", "invalid type: sequence, expected string or map",
     "invalid type: sequence, expected string or map"},
    {"Only", "{\"One\":1}", "invalid type: integer `1`, expected unit at line 1 column 8"},
    {"Only", "{\"One\":{}}", "invalid type: map, expected unit at line 1 column 7", kSame, "ok"},
    {"Only", "{}", "expected value at line 1 column 2", "invalid value: map, expected map with a single key",
     "invalid value: map, expected map with a single key"},
    {"Only", "{\"One\":null,\"One\":null}", "expected value at line 1 column 12",
     "ok", "invalid value: map, expected map with a single key"},
    {"Only", "{\"One\":null,\"Two\":null}", "expected value at line 1 column 12",
     "invalid value: map, expected map with a single key", "invalid value: map, expected map with a single key"},
    {"Only", "{1:null}", "invalid type: integer `1`, expected variant identifier at line 1 column 2", kSkip, kSkip},
    {"Only", "\"One\"", "ok"},
    // Externally tagged unions.
    {"Fill", "\"NoFill\"", "ok"},
    {"Fill", "{\"Solid\":{\"color\":\"red\"}}", "ok"},
    {"Fill", "\"Solid\"", "invalid type: unit variant, expected newtype variant at line 1 column 7"},
    {"Fill", "\"Gradient\"", "invalid type: unit variant, expected struct variant at line 1 column 10"},
    {"Fill", "{\"Gradient\":[45]}", "ok", "invalid type: sequence, expected struct variant", "ok"},
    {"Fill", "{\"Gradient\":{}}", "missing field `angle` at line 1 column 14"},
    {"Fill", "{\"Gradient\":[]}",
     "invalid length 0, expected struct variant Fill::Gradient with 2 elements at line 1 column 14",
     "invalid type: sequence, expected struct variant"},
    {"Fill", "{\"Gradient\":7}", "invalid type: integer `7`, expected struct variant at line 1 column 13"},
    {"Fill", "\"Pattern\"", "unknown variant `Pattern`, expected one of `NoFill`, `Solid`, `Gradient` at line 1 column 9"},
    // Internally tagged unions.
    {"ColumnFilter", "{\"dynamic_type\":\"today\",\"type\":\"dynamic\"}", "ok"},
    {"ColumnFilter", "[\"dynamic\",\"today\"]", "ok"},
    {"ColumnFilter", "{\"type\":\"dynamic\",\"type\":\"dynamic\",\"dynamic_type\":\"x\"}",
     "duplicate field `type` at line 1 column 24", "ok", "duplicate field `type`"},
    {"ColumnFilter", "{\"dynamic_type\":\"x\"}", "missing field `type` at line 1 column 20"},
    {"ColumnFilter", "[]", "missing field `type` at line 1 column 2"},
    {"ColumnFilter", "5", "invalid type: integer `5`, expected internally tagged enum ColumnFilter at line 1 column 1"},
    {"ColumnFilter", "{\"type\":5}", "invalid type: integer `5`, expected variant identifier at line 1 column 9",
     kSame, "invalid value: integer `5`, expected variant index 0 <= i < 4"},
    {"ColumnFilter", "{\"type\":1,\"dynamic_type\":\"x\"}",
     "invalid type: integer `1`, expected variant identifier at line 1 column 9", kSame, "ok"},
    {"ColumnFilter", "{\"dynamic_type\":5,\"type\":\"nope\"}",
     "unknown variant `nope`, expected one of `values`, `dynamic`, `top10`, `clear` at line 1 column 31"},
    {"ColumnFilter", "{\"type\":\"dynamic\",\"dynamic_type\":5}",
     "invalid type: integer `5`, expected a string at line 1 column 35"},
    {"ColumnFilter", "[\"dynamic\"]",
     "invalid length 0, expected struct variant ColumnFilter::Dynamic with 1 element at line 1 column 11"},
    {"ColumnFilter", "[\"dynamic\",\"today\",1]", "invalid length 2, expected 1 element in sequence at line 1 column 21"},
    {"ColumnFilter", "{\"type\":\"clear\",\"anything\":[1]}", "ok"},
    {"ColumnFilter", "[\"clear\",1]", "invalid length 1, expected 0 elements in sequence at line 1 column 11"},
    {"ColumnFilter", "{\"type\":\"top10\",\"top\":\"yes\",\"count\":5}",
     "invalid type: string \"yes\", expected a boolean at line 1 column 38"},
    {"ColumnFilter", "{\"type\":\"values\",\"values\":[1,2.0,\"a\",{\"b\":1,\"b\":2}]}", "ok"},
    {"Placement", "{\"area\":\"rows\",\"axis\":\"x\",\"fieldId\":3,\"junk\":[]}", "ok"},
    {"Placement", "[\"rows\",\"x\",3]", "invalid type: sequence, expected struct AxisPlacement at line 1 column 14"},
    {"Placement", "{\"area\":\"rows\",\"fieldId\":3}", "missing field `axis` at line 1 column 27"},
    {"Placement", "{\"area\":\"rows\",\"axis\":\"x\"}", "missing field `fieldId` at line 1 column 26"},
    {"Placement", "{\"area\":\"values\",\"fieldId\":1,\"summarize\":\"sum\",\"position\":null}", "ok"},
    {"Placement", "{\"area\":\"cols\"}", "unknown variant `cols`, expected `rows` or `values` at line 1 column 14"},
    // Flattened parts.
    {"Floating", "{\"type\":\"shape\",\"geometry\":\"rect\",\"name\":\"a\",\"visible\":false}", "ok"},
    {"Floating", "{\"name\":\"s\",\"type\":\"slicer\",\"caption\":\"c\"}", "ok"},
    {"Floating", "[\"shape\",\"rect\"]", "invalid type: sequence, expected struct FloatingObject at line 1 column 0"},
    {"Floating", "{\"type\":\"shape\"}", "missing field `geometry` at line 1 column 16"},
    {"Floating", "{\"geometry\":\"r\"}", "missing field `type` at line 1 column 16"},
    {"Floating", "{\"type\":\"shape\",\"geometry\":\"r\",\"visible\":null}",
     "invalid type: null, expected a boolean at line 1 column 46"},
    // Untagged unions, text enumerations, unit structs, raw values, maps, identities.
    {"AxisBound", "\"same\"", "ok"},
    {"AxisBound", "-2.5", "ok"},
    {"AxisBound", "\"none\"", "data did not match any variant of untagged enum AxisBound at line 1 column 6"},
    {"AxisBound", "{}", "data did not match any variant of untagged enum AxisBound at line 1 column 2"},
    {"ChartType", "\"\"", "ok"},
    {"ChartType", "\"bar3D\"", "ok"},
    {"ChartType", "5", "invalid type: integer `5`, expected a string at line 1 column 1"},
    {"Grayscale", "null", "ok"},
    {"Grayscale", "{}", "invalid type: map, expected unit struct GrayscaleEffect at line 1 column 0"},
    {"Misc", "{}", "missing field `value1` at line 1 column 2"},
    {"Misc", "{\"value1\":null,\"value2\":null}", "ok"},
    {"Misc", "{\"value1\":1,\"flags\":[]}", "invalid type: sequence, expected a map at line 1 column 20"},
    {"Misc", "{\"value1\":1,\"flags\":{\"a\":true,\"a\":false}}", "ok"},
    {"Misc", "{\"value1\":1,\"fills\":null}", "invalid type: null, expected a sequence at line 1 column 24"},
    {"Misc", "{\"value1\":1,\"effect\":{\"inner\":{\"inner\":{\"grayscale\":5}}}}",
     "invalid type: integer `5`, expected unit struct GrayscaleEffect at line 1 column 53"},
    {"IdentityRef", "{\"sheet_id\":\"67e5504410b1426f9247bb680e5fe0c\"}",
     "invalid length: expected length 32 for simple format, found 31 at line 1 column 45"},
    {"IdentityRef", "{\"sheet_id\":\"{67e55044-10b1-426f-9247-bb680e5fe0c8}\",\"cell_id\":null}", "ok"},
    // Syntax, met only in text.
    {"Pane", "", "EOF while parsing a value at line 1 column 0", kSkip, kSkip},
    {"Pane", " \n ", "EOF while parsing a value at line 2 column 1", kSkip, kSkip},
    {"Pane", "{\"x_split\":1", "EOF while parsing an object at line 1 column 12", kSkip, kSkip},
    {"Selection", "{\"active_cell\":\"A1\",\"ranges\":[[1,", "EOF while parsing a value at line 1 column 33", kSkip, kSkip},
    {"Selection", "{\"active_cell\":\"A1\",\"ranges\":[[1", "EOF while parsing a list at line 1 column 32", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"ab", "EOF while parsing a string at line 1 column 20", kSkip, kSkip},
    {"Pane", "{\"x_split\" 1}", "expected `:` at line 1 column 12", kSkip, kSkip},
    {"Pane", "[1 2]", "expected `,` or `]` at line 1 column 4", kSkip, kSkip},
    {"Pane", "{\"x_split\":1 \"state\":2}", "expected `,` or `}` at line 1 column 14", kSkip, kSkip},
    {"Pane", "{\"x_split\":tru}", "expected ident at line 1 column 15", kSkip, kSkip},
    {"Pane", "{\"x_split\":+1}", "expected value at line 1 column 12", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"\\q\"}", "invalid escape at line 1 column 20", kSkip, kSkip},
    {"Pane", "{\"x_split\":01}", "invalid number at line 1 column 13", kSkip, kSkip},
    {"Pane", "{\"x_split\":1.}", "invalid number at line 1 column 14", kSkip, kSkip},
    {"Pane", "{\"x_split\":-}", "invalid number at line 1 column 13", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"\\uD800\"}", "unexpected end of hex escape at line 1 column 25", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"\\uD800\\u0041\"}", "lone leading surrogate in hex escape at line 1 column 30",
     kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"\\uDC00\"}", "invalid unicode code point at line 1 column 24", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"\\u00", "EOF while parsing a string at line 1 column 22", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"a\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 20",
     kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"a\xff\"}", "invalid unicode code point at line 1 column 20", kSkip, kSkip},
    {"Pane", "{\"top_left_cell\":\"a\xc3\"}", "invalid unicode code point at line 1 column 21", kSkip, kSkip},
    {"Pane", "{1:2}", "key must be a string at line 1 column 2", kSkip, kSkip},
    {"Pane", "{\"x_split\":1,}", "trailing comma at line 1 column 14", kSkip, kSkip},
    {"Pane", "{\"junk\":[1,],\"x_split\":1}", "trailing comma at line 1 column 12", kSkip, kSkip},
    {"Pane", "{\"x_split\":1,\"state\":\"Split\"} x", "trailing characters at line 1 column 31", kSkip, kSkip},
    {"Pane", "{\"x_split\":1,\"state\":\"Split\"}\n\t\r ", "ok"},
    {"Pane", "{\"x_split\":1,\"state\":\"Split\"} {}", "trailing characters at line 1 column 31", kSkip, kSkip},
    {"Pane", "{\n  \"x_split\": true\n}", "invalid type: boolean `true`, expected f64 at line 2 column 17"},
    {"Pane", "{\"junk\":[1 2],\"x_split\":1}", "expected `,` or `]` at line 1 column 12", kSkip, kSkip},
    {"Pane", "{\"junk\":{\"a\" 1},\"x_split\":1}", "expected `:` at line 1 column 14", kSkip, kSkip},
    {"Pane", "{\"junk\":nul,\"x_split\":1}", "expected ident at line 1 column 12", kSkip, kSkip},
    {"Pane", "{\"junk\":1e999}", "number out of range at line 1 column 13", kSkip, kSkip},
};

// The text's message without " at line {} column {}".
std::string without_position(const std::string& message) {
  const auto at = message.rfind(" at line ");
  return at == std::string::npos ? message : message.substr(0, at);
}

void run_table(Input input) {
  for (const Row& row : kRows) {
    const char* expected = input == Input::text ? row.text : input == Input::value ? row.value : row.content;
    if (expected == kSkip) continue;
    const std::string want = expected == kSame ? without_position(row.text) : std::string(expected);
    const auto reader = kReaders.find(row.record);
    ASSERT_NE(reader, kReaders.end()) << row.record;
    EXPECT_EQ(reader->second(input, row.input), want) << row.record << " " << row.input;
  }
}

TEST(JsonReadMessages, FromJsonText) { run_table(Input::text); }
TEST(JsonReadMessages, FromValueTree) { run_table(Input::value); }
TEST(JsonReadMessages, FromBufferedContent) { run_table(Input::content); }

}  // namespace
