#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/src/uuid_text.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/tests/sample_records.hpp"

namespace {

using namespace zem::json;
using namespace sample;

// Both writers, checked to agree: the text writer's output and the value
// writer's tree written as text.
template <class T>
std::string written(const T& value, Form form = Form::compact) {
  auto text = to_json_text(value, form);
  auto tree = to_json_value(value, form);
  EXPECT_TRUE(text && tree);
  std::string from_tree;
  append_json_text(from_tree, *tree);
  EXPECT_EQ(*text, from_tree);
  return *text;
}

TEST(JsonWrite, FieldRulesDecideWhatIsWritten) {
  SheetView view;
  EXPECT_EQ(written(view), R"({"top_left_cell":null})");
  view.window_protection = true;
  view.color_id = 10;
  view.view = ViewKind::page_layout;
  view.pane = Pane{1.5, std::nullopt, PaneState::frozen};
  view.selections = {Selection{"B2", {{1, 2}}}, Selection{"C3", {}}};
  EXPECT_EQ(written(view),
            R"({"window_protection":true,"top_left_cell":null,"color_id":10,"view":"PageLayout",)"
            R"("pane":{"x_split":1.5,"top_left_cell":null,"state":"Frozen"},)"
            R"("selections":[{"active_cell":"B2","ranges":[[1,2]]},{"active_cell":"C3"}]})");

  Misc misc;
  EXPECT_EQ(written(misc), R"({"value1":null,"flags":{},"chartType":"bar","bound":"auto","fills":[],"filters":[],"effect":{"grayscale":null}})");
  misc.has_empty_ext_lst = true;
  misc.show_button = false;
  misc.value2 = JsonValue(JsonValue::Object{{"b", JsonValue(std::uint64_t{5})}, {"a", JsonValue(5.0)}});
  EXPECT_EQ(written(misc), R"({"value1":null,"value2":{"b":5,"a":5.0},"flags":{},"chartType":"bar","bound":"auto",)"
                           R"("fills":[],"filters":[],"effect":{"grayscale":null},"has_empty_ext_lst":true,"showButton":false})");
}

TEST(JsonWrite, FullFormWritesEveryKeyAndNonFiniteFloatsAsNull) {
  CellFormat format;
  EXPECT_EQ(written(format), "{}");
  EXPECT_EQ(written(format, Form::full), R"({"fontFamily":null,"fontSize":null,"bold":null})");
  format.font_size = 11;
  format.bold = false;
  EXPECT_EQ(written(format), R"({"fontSize":11.0,"bold":false})");
  format.font_size = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(written(format), R"({"fontSize":null,"bold":false})");
  format.font_size = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(written(format), R"({"fontSize":null,"bold":false})");
}

TEST(JsonWrite, NumbersStringsAndIdentities) {
  Numbers numbers{255, 65535, 4294967295u, 18446744073709551615ull, -1, 7, -9223372036854775807ll - 1, 1e16};
  EXPECT_EQ(written(numbers), R"({"u8":255,"u16":65535,"u32":4294967295,"u64":18446744073709551615,"i8":-1,"i32":7,)"
                              R"("i64":-9223372036854775808,"f64":1e+16})");
  auto tree = to_json_value(numbers);
  EXPECT_EQ(tree->find("i32")->kind(), JsonValue::Kind::u64);
  EXPECT_EQ(tree->find("i8")->kind(), JsonValue::Kind::i64);

  Selection selection{"\"q\" \\ \x01\n/\xc3\xa9\x7f", {}};
  EXPECT_EQ(written(selection), "{\"active_cell\":\"\\\"q\\\" \\\\ \\u0001\\n/\xc3\xa9\x7f\"}");

  IdentityRef ref{Identity(zem::uuid::to_u128(*zem::uuid::parse("67E55044-10B1-426F-9247-BB680E5FE0C8"))), std::nullopt};
  EXPECT_EQ(written(ref), R"({"sheet_id":"67e5504410b1426f9247bb680e5fe0c8","cell_id":null})");
}

TEST(JsonWrite, UnionForms) {
  EXPECT_EQ(written(Fill(NoFill{})), R"("NoFill")");
  EXPECT_EQ(written(Fill(SolidFill{"red"})), R"({"Solid":{"color":"red"}})");
  EXPECT_EQ(written(Fill(GradientFill{45, {"a"}})), R"({"Gradient":{"angle":45.0,"stops":["a"]}})");
  EXPECT_EQ(written(ColumnFilter(ClearFilter{})), R"({"type":"clear"})");
  EXPECT_EQ(written(ColumnFilter(DynamicFilter{"today"})), R"({"type":"dynamic","dynamic_type":"today"})");
  EXPECT_EQ(written(AxisBound(2.0)), "2.0");
  EXPECT_EQ(written(AxisBound(BoundWord::same)), R"("same")");
  EXPECT_EQ(written(ChartType{ChartKind::other, "bar3D"}), R"("bar3D")");
  EXPECT_EQ(written(FieldPlacement(AxisPlacement{"x", {3, 9}})), R"({"area":"rows","axis":"x","fieldId":3,"position":9})");
  EXPECT_EQ(written(GrayscaleEffect{}), "null");
}

TEST(JsonWrite, FlattenedPartsShareTheObject) {
  FloatingObject shape{ObjectData(ShapePayload{"rect"}), ObjectCommon{"a", true, 0.5}};
  EXPECT_EQ(written(shape), R"({"type":"shape","geometry":"rect","name":"a","visible":true,"opacity":0.5})");

  // A key that both parts write: the text writer repeats it, the value writer
  // keeps its first place and takes the later value.
  SlicerPayload slicer{JsonValue(JsonValue::Object{{"name", JsonValue("x")}, {"caption", JsonValue("c")}})};
  FloatingObject both{ObjectData(slicer), ObjectCommon{"y", true, 1}};
  EXPECT_EQ(*to_json_text(both), R"({"type":"slicer","name":"x","caption":"c","name":"y","visible":true,"opacity":1.0})");
  std::string from_tree;
  append_json_text(from_tree, *to_json_value(both));
  EXPECT_EQ(from_tree, R"({"type":"slicer","name":"y","caption":"c","visible":true,"opacity":1.0})");
}

TEST(JsonWrite, FlatteningAScalarFailsAndLeavesTheBufferUnchanged) {
  const std::pair<JsonValue, const char*> cases[] = {
      {JsonValue(std::uint64_t{5}), "an integer"}, {JsonValue(2.5), "a float"}, {JsonValue(true), "a boolean"},
      {JsonValue("s"), "a string"}, {JsonValue(JsonValue::Array{}), "a sequence"},
  };
  for (const auto& [settings, kind] : cases) {
    FloatingObject object{ObjectData(SlicerPayload{settings}), ObjectCommon{}};
    std::string buffer = "[1,";
    auto result = append_json(buffer, object);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, std::string("can only flatten structs and maps (got ") + kind + ")");
    EXPECT_EQ(buffer, "[1,");
    EXPECT_FALSE(to_json_value(object));
  }
  FloatingObject nothing{ObjectData(SlicerPayload{JsonValue()}), ObjectCommon{}};
  EXPECT_EQ(written(nothing), R"({"type":"slicer","name":"","visible":true,"opacity":1.0})");
}

// read(write(r)) == r from each writer through each input.
template <class T>
void expect_round_trips(const T& value) {
  auto text = to_json_text(value);
  ASSERT_TRUE(text);
  auto from_text = from_json_str<T>(*text);
  ASSERT_TRUE(from_text) << from_text.error().display() << " in " << *text;
  EXPECT_TRUE(*from_text == value) << *text << " read back as " << *to_json_text(*from_text);
  auto from_value = from_json_value<T>(*to_json_value(value));
  ASSERT_TRUE(from_value) << from_value.error().display();
  EXPECT_TRUE(*from_value == value) << *text;
  auto from_content_tree = from_content<T>(*parse_json_content(*text));
  ASSERT_TRUE(from_content_tree) << from_content_tree.error().display();
  EXPECT_TRUE(*from_content_tree == value) << *text;
}

TEST(JsonRoundTrip, ReadingWhatWasWrittenGivesTheRecordBack) {
  SheetView view;
  view.top_left_cell = "";
  view.pane = Pane{-0.0, "A1", PaneState::frozen_split};
  view.selections = {Selection{"B2", {{0, 4294967295u}}}};
  expect_round_trips(view);
  expect_round_trips(SheetView{});
  expect_round_trips(DataLabel{false, "ctr", true, false, "; ", 1e-7});
  expect_round_trips(Numbers{1, 2, 3, 18446744073709551615ull, -128, -2147483647 - 1, 9, 0.1});
  expect_round_trips(CellFormat{"Calibri", 11, true});

  Misc misc;
  misc.value1 = *parse_json_value(R"([1,-2,3.0,"x",{"k":[null,true]},1e300])");
  misc.value2 = JsonValue("text");
  misc.flags = {{"b", true}, {"a", false}};
  misc.adjustments = {{"adj1", 0.25}};
  misc.chart_type = ChartType{ChartKind::other, ""};
  misc.bound = AxisBound(-3.5);
  misc.fills = {Fill(NoFill{}), Fill(SolidFill{"red"}), Fill(GradientFill{90, {"a", "b"}})};
  misc.filters = {ColumnFilter(ValuesFilter{{JsonValue(std::uint64_t{5}), JsonValue(5.0)}, true}),
                  ColumnFilter(DynamicFilter{"today"}), ColumnFilter(TopFilter{false, 10}), ColumnFilter(ClearFilter{})};
  misc.effect.inner = std::make_unique<Effect>();
  misc.effect.inner->inner = std::make_unique<Effect>();
  misc.has_empty_ext_lst = true;
  misc.show_button = false;
  expect_round_trips(misc);

  expect_round_trips(FloatingObject{ObjectData(ShapePayload{"rect"}), ObjectCommon{"a", false, 0.5}});
  expect_round_trips(FieldPlacement(ValuePlacement{"sum", {2, std::nullopt}}));
  IdentityRef ref{Identity((unsigned __int128)1 << 127), Identity(42)};
  expect_round_trips(ref);
}

}  // namespace
