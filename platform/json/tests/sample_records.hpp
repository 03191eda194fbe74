#pragma once

// Records shaped like those of the spreadsheet's families, one feature or more
// each, for the reader and writer tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/unions.hpp"

namespace sample {

using zem::json::JsonValue;

// Unit enumeration with six names.
enum class BarShape { box, cone, cone_to_max, cylinder, pyramid, pyramid_to_max };
enum class PaneState { split, frozen, frozen_split };
enum class ViewKind { normal, page_break_preview, page_layout };
enum class Only { one };

// Snake_case record whose absent optionals are written as null; required and
// optional fields, two enumerations.
struct Pane {
  double x_split = 0;
  std::optional<std::string> top_left_cell;
  PaneState state = PaneState::split;
  friend bool operator==(const Pane&, const Pane&) = default;
};

struct Selection {
  std::string active_cell;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  friend bool operator==(const Selection&, const Selection&) = default;
};

// Defaults left off the array form, omitted when equal to the default or empty.
struct SheetView {
  bool window_protection = false;
  std::optional<std::string> top_left_cell;
  std::uint32_t color_id = 64;
  ViewKind view = ViewKind::normal;
  std::optional<Pane> pane;
  std::vector<Selection> selections;
  friend bool operator==(const SheetView&, const SheetView&) = default;
};

// camelCase record whose first field has a default (an empty array reports
// position 1), with aliases and trailing optional-and-defaulted fields.
struct DataLabel {
  bool show = true;
  std::string position;
  bool show_category_name = false;
  bool show_percentage = false;
  std::optional<std::string> separator;
  std::optional<double> font_size;
  friend bool operator==(const DataLabel&, const DataLabel&) = default;
};

// Every integer width and the float.
struct Numbers {
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  std::int8_t i8 = 0;
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  double f64 = 0;
  friend bool operator==(const Numbers&, const Numbers&) = default;
};

struct SolidFill {
  std::string color;
  friend bool operator==(const SolidFill&, const SolidFill&) = default;
};

struct GradientFill {
  double angle = 0;
  std::vector<std::string> stops;
  friend bool operator==(const GradientFill&, const GradientFill&) = default;
};

struct NoFill : zem::json::Unit {};

// Externally tagged: a unit variant, a newtype variant, a struct variant.
struct Fill : std::variant<NoFill, SolidFill, GradientFill> {
  using variant::variant;
};

struct ValuesFilter {
  std::vector<JsonValue> values;
  bool include_blanks = false;
  friend bool operator==(const ValuesFilter&, const ValuesFilter&) = default;
};
struct DynamicFilter {
  std::string dynamic_type;
  friend bool operator==(const DynamicFilter&, const DynamicFilter&) = default;
};
struct TopFilter {
  bool top = true;
  double count = 10;
  friend bool operator==(const TopFilter&, const TopFilter&) = default;
};
struct ClearFilter : zem::json::Unit {};

// Internally tagged by "type".
struct ColumnFilter : std::variant<ValuesFilter, DynamicFilter, TopFilter, ClearFilter> {
  using variant::variant;
};

// Untagged: "auto" or "same", else a number.
enum class BoundWord { automatic, same };
struct AxisBound : std::variant<BoundWord, double> {
  using variant::variant;
};

enum class ChartKind { bar, line, pie, other };
using ChartType = zem::json::TextEnum<ChartKind>;

struct GrayscaleEffect {
  friend bool operator==(const GrayscaleEffect&, const GrayscaleEffect&) = default;
};

// The shared part of every placement, flattened into each.
struct PlacementBase {
  std::uint32_t field_id = 0;
  std::optional<std::uint64_t> position;
  friend bool operator==(const PlacementBase&, const PlacementBase&) = default;
};
struct AxisPlacement {
  std::string axis;
  PlacementBase base;
  friend bool operator==(const AxisPlacement&, const AxisPlacement&) = default;
};
struct ValuePlacement {
  std::string summarize;
  PlacementBase base;
  friend bool operator==(const ValuePlacement&, const ValuePlacement&) = default;
};

// Internally tagged by "area".
struct FieldPlacement : std::variant<AxisPlacement, ValuePlacement> {
  using variant::variant;
};

// One flat object: the payload's tagged keys beside the common keys.
struct ObjectCommon {
  std::string name;
  bool visible = true;
  double opacity = 1;
  friend bool operator==(const ObjectCommon&, const ObjectCommon&) = default;
};
struct ShapePayload {
  std::string geometry;
  friend bool operator==(const ShapePayload&, const ShapePayload&) = default;
};
struct SlicerPayload {
  JsonValue settings;  // every other key, flattened, in order
  friend bool operator==(const SlicerPayload&, const SlicerPayload&) = default;
};
struct ObjectData : std::variant<ShapePayload, SlicerPayload> {
  using variant::variant;
};
struct FloatingObject {
  ObjectData data;
  ObjectCommon common;
  friend bool operator==(const FloatingObject&, const FloatingObject&) = default;
};

// Raw values, maps, a recursive field, write rules, a text enum, a unit struct.
struct Effect {
  GrayscaleEffect grayscale;
  std::unique_ptr<Effect> inner;
  std::optional<Fill> fill;
  friend bool operator==(const Effect& a, const Effect& b) {
    return a.grayscale == b.grayscale && a.fill == b.fill &&
           (a.inner && b.inner ? *a.inner == *b.inner : a.inner == b.inner);
  }
};

struct Misc {
  JsonValue value1;
  std::optional<JsonValue> value2;
  std::map<std::string, bool> flags;
  std::unordered_map<std::string, double> adjustments;
  ChartType chart_type;
  AxisBound bound = AxisBound(BoundWord::automatic);
  std::vector<Fill> fills;
  std::vector<ColumnFilter> filters;
  Effect effect;
  bool has_empty_ext_lst = false;
  bool show_button = true;
  friend bool operator==(const Misc&, const Misc&) = default;
};

// A later field's key that an earlier field claims as its alias: the key
// names the later field only right after the earlier one.
struct Shadowed {
  bool first = false;
  std::string second;
  friend bool operator==(const Shadowed&, const Shadowed&) = default;
};

// Compact form omits absent fields; the full form writes them all, null when absent.
struct CellFormat {
  std::optional<std::string> font_family;
  std::optional<double> font_size;
  std::optional<bool> bold;
  friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// A 128-bit identity written as 32 hex digits.
struct Identity {
  unsigned __int128 value = 0;
  constexpr Identity() = default;
  constexpr explicit Identity(unsigned __int128 v) : value(v) {}
  friend bool operator==(const Identity&, const Identity&) = default;
};
struct IdentityRef {
  Identity sheet_id;
  std::optional<Identity> cell_id;
  friend bool operator==(const IdentityRef&, const IdentityRef&) = default;
};

}  // namespace sample

ZEM_JSON_CODEC(sample::BarShape);
ZEM_JSON_CODEC(sample::PaneState);
ZEM_JSON_CODEC(sample::ViewKind);
ZEM_JSON_CODEC(sample::Only);
ZEM_JSON_OBJECT_CODEC(sample::Pane);
ZEM_JSON_OBJECT_CODEC(sample::Selection);
ZEM_JSON_OBJECT_CODEC(sample::SheetView);
ZEM_JSON_OBJECT_CODEC(sample::DataLabel);
ZEM_JSON_OBJECT_CODEC(sample::Numbers);
ZEM_JSON_OBJECT_CODEC(sample::SolidFill);
ZEM_JSON_OBJECT_CODEC(sample::GradientFill);
ZEM_JSON_CODEC(sample::Fill);
ZEM_JSON_OBJECT_CODEC(sample::ValuesFilter);
ZEM_JSON_OBJECT_CODEC(sample::DynamicFilter);
ZEM_JSON_OBJECT_CODEC(sample::TopFilter);
ZEM_JSON_OBJECT_CODEC(sample::ColumnFilter);
ZEM_JSON_CODEC(sample::BoundWord);
ZEM_JSON_CODEC(sample::AxisBound);
ZEM_JSON_CODEC(sample::ChartType);
ZEM_JSON_CODEC(sample::GrayscaleEffect);
ZEM_JSON_OBJECT_CODEC(sample::PlacementBase);
ZEM_JSON_OBJECT_CODEC(sample::AxisPlacement);
ZEM_JSON_OBJECT_CODEC(sample::ValuePlacement);
ZEM_JSON_OBJECT_CODEC(sample::FieldPlacement);
ZEM_JSON_OBJECT_CODEC(sample::ObjectCommon);
ZEM_JSON_OBJECT_CODEC(sample::ShapePayload);
ZEM_JSON_OBJECT_CODEC(sample::SlicerPayload);
ZEM_JSON_OBJECT_CODEC(sample::ObjectData);
ZEM_JSON_OBJECT_CODEC(sample::FloatingObject);
ZEM_JSON_OBJECT_CODEC(sample::Effect);
ZEM_JSON_OBJECT_CODEC(sample::Misc);
ZEM_JSON_OBJECT_CODEC(sample::Shadowed);
ZEM_JSON_OBJECT_CODEC(sample::CellFormat);
ZEM_JSON_OBJECT_CODEC(sample::IdentityRef);
