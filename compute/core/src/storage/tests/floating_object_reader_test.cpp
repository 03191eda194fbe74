#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/floating/floating_object_reader.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using namespace domain;
using json::JsonValue;
using Entries = std::vector<std::pair<std::string, ydoc::Any>>;

constexpr std::string_view kSheet = "0000000000000000000000000000000a";

// One sheet with a "floatingObjects" map; each object is written whole.
struct ObjectDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  ydoc::MapRef objects;
  ObjectDoc() {
    auto txn = handles.doc->write();
    const ydoc::MapRef sheet = txn.insert_map(handles.roots.sheets, kSheet);
    objects = txn.insert_map(sheet, "floatingObjects");
  }
  // Reads the object back; `warnings` gets what went to stderr.
  std::optional<FloatingObject> read(Entries entries, std::string* warnings = nullptr) {
    ydoc::MapRef map;
    {
      auto txn = handles.doc->write();
      map = txn.insert_map(objects, "o", std::move(entries));
    }
    testing::internal::CaptureStderr();
    auto object = read_floating_object(handles.doc->read(), map);
    const std::string err = testing::internal::GetCapturedStderr();
    if (warnings) *warnings = err;
    return object;
  }
};

Entries with_head(std::string type, Entries more = {}) {
  Entries entries{{"type", std::move(type)}, {"id", "obj1"}, {"sheetId", std::string(kSheet)}};
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

template <class T>
T payload(const std::optional<FloatingObject>& object) {
  EXPECT_TRUE(object.has_value());
  EXPECT_TRUE(std::holds_alternative<T>(object->data));
  return std::get<T>(object->data);
}

JsonValue json(std::string_view text) { return *json::parse_json_value(text); }

std::string warning(std::string_view key) { return "[WARN] read_sub_object(" + std::string(key) + "): deserialization failed: "; }

TEST(FloatingObjectReader, ObjectWithoutKindIdOrSheetIsNotRead) {
  const Entries cases[] = {
      {{"id", "a"}, {"sheetId", "s"}},
      {{"type", "shape"}, {"sheetId", "s"}},
      {{"type", "shape"}, {"id", "a"}},
      {{"type", "shape"}, {"id", 5.0}, {"sheetId", "s"}},
      {{"type", ydoc::Null{}}, {"id", "a"}, {"sheetId", "s"}},
  };
  for (const Entries& entries : cases) EXPECT_FALSE(ObjectDoc().read(entries));
}

TEST(FloatingObjectReader, BareShapeTakesEveryDefault) {
  const auto object = ObjectDoc().read(with_head("shape"));
  ASSERT_TRUE(object);
  FloatingObjectCommon expected;
  expected.id = "obj1";
  expected.sheetId = std::string(kSheet);
  EXPECT_EQ(object->common, expected);
  EXPECT_EQ(payload<ShapeData>(object), ShapeData{});
}

TEST(FloatingObjectReader, FlatValuesConvertOrFallBack) {
  using C = FloatingObjectCommon;
  struct Case {
    std::string key;
    ydoc::Any stored;
    std::function<bool(const C&)> holds;
  };
  const Case cases[] = {
      {"anchorRow", -3.0, [](const C& c) { return c.anchor.anchorRow == 0; }},
      {"anchorRow", 1e12, [](const C& c) { return c.anchor.anchorRow == 4294967295u; }},
      {"anchorRow", ydoc::BigInt{7}, [](const C& c) { return c.anchor.anchorRow == 0; }},
      {"anchorCol", 4.7, [](const C& c) { return c.anchor.anchorCol == 4; }},
      {"anchorRowOffset", -1e30, [](const C& c) { return c.anchor.anchorRowOffset == INT64_MIN; }},
      {"zIndex", 3.9, [](const C& c) { return c.zIndex == 3; }},
      {"zIndex", -1e20, [](const C& c) { return c.zIndex == INT32_MIN; }},
      {"zIndex", std::numeric_limits<double>::quiet_NaN(), [](const C& c) { return c.zIndex == 0; }},
      {"anchorMode", "twoCell", [](const C& c) { return c.anchor.anchorMode == AnchorMode::twoCell; }},
      {"anchorMode", "absolute", [](const C& c) { return c.anchor.anchorMode == AnchorMode::absolute; }},
      {"anchorMode", "TwoCell", [](const C& c) { return c.anchor.anchorMode == AnchorMode::oneCell; }},
      {"anchorMode", "two-cell", [](const C& c) { return c.anchor.anchorMode == AnchorMode::oneCell; }},
      {"visible", "false", [](const C& c) { return c.visible; }},
      {"flipH", 1.0, [](const C& c) { return !c.flipH; }},
      {"lockAspectRatio", false, [](const C& c) { return c.lockAspectRatio == false; }},
      {"lockAspectRatio", "yes", [](const C& c) { return !c.lockAspectRatio; }},
      {"endRow", 2.0, [](const C& c) { return c.anchor.endRow == 2u; }},
      {"groupId", 3.0, [](const C& c) { return !c.groupId; }},
  };
  for (const Case& c : cases) {
    const auto object = ObjectDoc().read(with_head("shape", {{c.key, c.stored}}));
    ASSERT_TRUE(object);
    EXPECT_TRUE(c.holds(object->common)) << c.key;
  }
}

TEST(FloatingObjectReader, KindFollowsTheExactTypeName) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"shape", 0},     {"chart", 1},      {"picture", 2},     {"textbox", 3},      {"connector", 4},
      {"oleObject", 5}, {"smartart", 6},   {"camera", 7},      {"equation", 8},     {"formControl", 9},
      {"slicer", 10},   {"drawing", 11},   {"Shape", 11},      {"", 11},
  };
  for (const auto& [type, index] : cases) {
    const auto object = ObjectDoc().read(with_head(type));
    ASSERT_TRUE(object) << type;
    EXPECT_EQ(object->data.index(), index) << type;
  }
  const DrawingData unknown = payload<DrawingData>(ObjectDoc().read(with_head("Shape", {{"stroke:a", "{}"}})));
  EXPECT_TRUE(unknown.strokes.empty());
  EXPECT_EQ(unknown.toolState, json(R"({"activeTool":"pen","toolSettings":{"pen":{"color":"#000000","width":2.0,)"
                                    R"("opacity":1.0,"supportsPressure":true}}})"));
  EXPECT_EQ(unknown.recognitions, JsonValue(JsonValue::Array{}));
}

TEST(FloatingObjectReader, NestedJsonReadsWholeTextOrWarns) {
  std::string warnings;
  const ShapeData shape = payload<ShapeData>(ObjectDoc().read(
      with_head("shape", {{"shapeType", "rect"},
                          {"fill", R"({"type":"solid"})"},
                          {"outline", "{} x"},
                          {"text", "[1]"},
                          {"adjustments", R"({"adj":0.5})"},
                          {"shadow", 4.0}}),
      &warnings));
  EXPECT_EQ(shape.shapeType, "rect");
  EXPECT_EQ(shape.fill, json(R"({"type":"solid"})"));
  EXPECT_FALSE(shape.outline);
  EXPECT_FALSE(shape.text);
  EXPECT_EQ(shape.adjustments, (AdjustmentMap{{"adj", 0.5}}));
  EXPECT_FALSE(shape.shadow);
  EXPECT_NE(warnings.find(warning("outline")), std::string::npos);
  EXPECT_NE(warnings.find(warning("text")), std::string::npos);
  EXPECT_EQ(warnings.find("shadow"), std::string::npos);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2);
}

TEST(FloatingObjectReader, InkStrokesAndTheOlderDataForm) {
  std::string warnings;
  const DrawingData strokes = payload<DrawingData>(ObjectDoc().read(
      with_head("drawing", {{"stroke:s1", R"({"points":[]})"},
                            {"stroke:", R"({"points":[1]})"},
                            {"stroke:bad", "not json"},
                            {"stroke:num", 3.0},
                            {"backgroundColor", "#fff"}}),
      &warnings));
  EXPECT_EQ(strokes.strokes.size(), 2u);
  EXPECT_EQ(strokes.strokes.at(""), json(R"({"points":[1]})"));
  EXPECT_EQ(strokes.backgroundColor, "#fff");
  EXPECT_NE(warnings.find(warning("stroke:bad")), std::string::npos);
  EXPECT_EQ(warnings.find("stroke:num"), std::string::npos);

  const std::string data = R"({"strokes":{"d1":{"points":[]}},"recognitions":[{"k":1}],"backgroundColor":"#000"})";
  const DrawingData older =
      payload<DrawingData>(ObjectDoc().read(with_head("drawing", {{"stroke:s1", "{}"}, {"data", data}})));
  EXPECT_EQ(older.strokes.size(), 1u);
  EXPECT_TRUE(older.strokes.contains("d1"));
  EXPECT_EQ(older.recognitions, json(R"([{"k":1}])"));
  EXPECT_EQ(older.backgroundColor, "#000");

  const DrawingData broken = payload<DrawingData>(ObjectDoc().read(
      with_head("drawing", {{"data", R"({"strokes":{"d1":{},"d2":5},"toolState":[],"backgroundColor":1})"},
                            {"backgroundColor", "#abc"}})));
  EXPECT_TRUE(broken.strokes.empty());
  EXPECT_EQ(broken.toolState, payload<DrawingData>(ObjectDoc().read(with_head("drawing"))).toolState);
  EXPECT_EQ(broken.backgroundColor, "#abc");

  // Any "toolState" entry, even one that reads as nothing, keeps the flat form.
  const DrawingData flat = payload<DrawingData>(
      ObjectDoc().read(with_head("drawing", {{"stroke:s1", "{}"}, {"data", data}, {"toolState", 1.0}})));
  EXPECT_EQ(flat.strokes.size(), 1u);
  EXPECT_TRUE(flat.strokes.contains("s1"));
  EXPECT_EQ(flat.recognitions, JsonValue(JsonValue::Array{}));
}

TEST(FloatingObjectReader, TextBoxHasTextOnlyWhenAPartReads) {
  EXPECT_FALSE(payload<TextboxData>(ObjectDoc().read(with_head("textbox", {{"verticalAlign", "center"}}))).text);
  const TextboxData middle =
      payload<TextboxData>(ObjectDoc().read(with_head("textbox", {{"verticalAlign", "middle"}})));
  ASSERT_TRUE(middle.text);
  EXPECT_EQ(middle.text->content, "");
  EXPECT_EQ(middle.text->verticalAlign, TextVerticalAlign::middle);
  const TextboxData formatted = payload<TextboxData>(
      ObjectDoc().read(with_head("textbox", {{"content", "hi"}, {"defaultFormat", R"({"bold":true})"}})));
  ASSERT_TRUE(formatted.text && formatted.text->format);
  EXPECT_EQ(formatted.text->content, "hi");
  EXPECT_EQ(formatted.text->format->bold, true);
}

TEST(FloatingObjectReader, ChartFieldsConvertAndSaturate) {
  EXPECT_EQ(payload<ChartData>(ObjectDoc().read(with_head("chart"))).chartType, (ChartType{ChartKind::bar, {}}));
  std::string warnings;
  const ChartData chart = payload<ChartData>(ObjectDoc().read(
      with_head("chart", {{"chartType", "histogram"},
                          {"subType", "stacked"},
                          {"seriesOrientation", "diagonal"},
                          {"gapWidth", -20.0},
                          {"overlap", -120.0},
                          {"colorScheme", 300.0},
                          {"colors", R"(["#f00","#0f0"])"},
                          {"series", R"({"not":"a list"})"},
                          {"waterfall", "7"}}),
      &warnings));
  EXPECT_EQ(chart.chartType.value, ChartKind::custom);
  EXPECT_EQ(chart.chartType.text, "histogram");
  EXPECT_EQ(chart.subType->value, ChartSubTypeKind::stacked);
  EXPECT_FALSE(chart.seriesOrientation);
  EXPECT_EQ(chart.gapWidth, 0u);
  EXPECT_EQ(chart.overlap, -120);
  EXPECT_EQ(chart.colorScheme, 255);
  EXPECT_EQ(chart.colors, (StringList{"#f00", "#0f0"}));
  EXPECT_FALSE(chart.series);
  EXPECT_EQ(chart.waterfall, JsonValue(std::uint64_t(7)));
  EXPECT_NE(warnings.find(warning("series")), std::string::npos);
}

TEST(FloatingObjectReader, SlicerPayloadIsItsExtraValue) {
  EXPECT_EQ(payload<SlicerData>(ObjectDoc().read(with_head("slicer"))).extra, JsonValue(JsonValue::Object{}));
  EXPECT_EQ(payload<SlicerData>(ObjectDoc().read(with_head("slicer", {{"extra", "[1,2]"}}))).extra, json("[1,2]"));
  std::string warnings;
  EXPECT_EQ(payload<SlicerData>(ObjectDoc().read(with_head("slicer", {{"extra", "{"}}), &warnings)).extra,
            JsonValue(JsonValue::Object{}));
  EXPECT_NE(warnings.find(warning("extra")), std::string::npos);
}

TEST(FloatingObjectReader, SheetChildMapNeedsMapsAllTheWay) {
  ObjectDoc doc;
  {
    auto txn = doc.handles.doc->write();
    const ydoc::MapRef other = txn.insert_map(doc.handles.roots.sheets, "0000000000000000000000000000000b");
    txn.set(other, "floatingObjects", "not a map");
    txn.set(doc.handles.roots.sheets, "0000000000000000000000000000000c", 1.0);
  }
  const auto txn = doc.handles.doc->read();
  const ydoc::MapRef sheets = doc.handles.roots.sheets;
  EXPECT_EQ(sheet_child_map_by_hex(txn, sheets, kSheet, "floatingObjects"), doc.objects);
  EXPECT_FALSE(sheet_child_map_by_hex(txn, sheets, kSheet, "floatingObjectGroups"));
  EXPECT_FALSE(sheet_child_map_by_hex(txn, sheets, "0000000000000000000000000000000b", "floatingObjects"));
  EXPECT_FALSE(sheet_child_map_by_hex(txn, sheets, "0000000000000000000000000000000c", "floatingObjects"));
  EXPECT_FALSE(sheet_child_map_by_hex(txn, sheets, "0000000000000000000000000000000d", "floatingObjects"));
}

}  // namespace
}  // namespace zem::core::store
