#include "compute/core/src/storage/src/floating/floating_object_reader.hpp"

#include <string>
#include <type_traits>
#include <utility>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/enum_vocabularies_json.hpp"
#include "domain-types/src/floating_object_data_json.hpp"
#include "domain-types/src/floating_object_doc_map.hpp"
#include "platform/base/src/log_line.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using namespace domain;
using json::JsonValue;

constexpr std::string_view kStrokePrefix = "stroke:";

// What a nested JSON text must hold when its record is kept as JSON.
enum class Shape : unsigned char { record, list, any };

bool has_shape(const JsonValue& value, Shape shape) {
  switch (shape) {
    case Shape::record: return value.kind() == JsonValue::Kind::object;
    case Shape::list: return value.kind() == JsonValue::Kind::array;
    case Shape::any: return true;
  }
  return false;
}

std::string_view shape_name(Shape shape) { return shape == Shape::record ? "a JSON object" : "a JSON array"; }

template <class T>
struct IsTextEnum : std::false_type {};
template <class E>
struct IsTextEnum<json::TextEnum<E>> : std::true_type {};
// Enumerations stored as their plain name, converted without a warning.
template <class T>
concept PlainName = std::is_enum_v<T> || IsTextEnum<T>::value;

template <class T>
std::optional<T> name_to(const std::string& text) {
  auto read = json::from_json_value<T>(JsonValue(text));
  return read ? std::optional<T>(std::move(*read)) : std::nullopt;
}

// The entries of one object map, read by key and stored kind.
class ObjectEntries {
 public:
  ObjectEntries(const ydoc::Txn& txn, ydoc::MapRef map) : txn_(txn), map_(map), entries_(doc_map_entries(txn, map)) {}

  const DocEntries& all() const { return entries_; }
  // Any kind of entry counts, nested types included.
  bool present(std::string_view key) const { return !txn_.get(map_, key).absent(); }

  template <class T>
  const T* plain(std::string_view key) const {
    const DocValue* value = find_doc_entry(entries_, key);
    return value ? std::get_if<T>(&value->value) : nullptr;
  }

  // A nested record kept as JSON text: absent or not a string gives nothing
  // silently; unreadable text warns under the key.
  template <class T>
  std::optional<T> sub_object(std::string_view key) const {
    const std::string* text = plain<std::string>(key);
    return text ? parse_sub_object<T>(key, *text) : std::nullopt;
  }

  NestedJson sub_json(std::string_view key, Shape shape) const {
    NestedJson value = sub_object<JsonValue>(key);
    if (value && !has_shape(*value, shape)) {
      warn(key, fmt::format("expected {}", shape_name(shape)));
      return std::nullopt;
    }
    return value;
  }

  template <class T>
  static std::optional<T> parse_sub_object(std::string_view key, const std::string& text) {
    auto read = json::from_json_str<T>(text);
    if (read) return std::move(*read);
    warn(key, read.error().display());
    return std::nullopt;
  }

  static void warn(std::string_view key, std::string_view message) {
    log_line("[WARN] read_sub_object({}): deserialization failed: {}", key, message);
  }

  void read(std::string_view key, std::string& out) const {
    if (const std::string* text = plain<std::string>(key)) out = *text;
  }
  void read(std::string_view key, std::optional<std::string>& out) const {
    if (const std::string* text = plain<std::string>(key)) out = *text;
  }
  void read(std::string_view key, bool& out) const {
    if (const bool* flag = plain<bool>(key)) out = *flag;
  }
  void read(std::string_view key, std::optional<bool>& out) const {
    if (const bool* flag = plain<bool>(key)) out = *flag;
  }
  template <class N>
    requires std::is_arithmetic_v<N>
  void read(std::string_view key, std::optional<N>& out) const {
    const double* number = plain<double>(key);
    if (!number) return;
    if constexpr (std::is_floating_point_v<N>) {
      out = *number;
    } else {
      out = docmap::saturate<N>(*number);
    }
  }
  template <PlainName E>
  void read(std::string_view key, std::optional<E>& out) const {
    if (const std::string* text = plain<std::string>(key)) out = name_to<E>(*text);
  }
  void read(std::string_view key, std::optional<StringList>& out) const { out = sub_object<StringList>(key); }
  void read(std::string_view key, std::optional<AdjustmentMap>& out) const { out = sub_object<AdjustmentMap>(key); }

 private:
  const ydoc::Txn& txn_;
  ydoc::MapRef map_;
  DocEntries entries_;
};

// One key of a payload record: a flat value read by its kind, or nested JSON
// of the given shape.
template <auto Member>
struct Key {
  std::string_view name;
  Shape shape = Shape::record;
};

template <class R, auto... Members>
R read_keys(const ObjectEntries& entries, Key<Members>... keys) {
  R record;
  const auto one = [&]<auto Member>(Key<Member> key) {
    auto& field = record.*Member;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, NestedJson>) {
      field = entries.sub_json(key.name, key.shape);
    } else {
      entries.read(key.name, field);
    }
  };
  (one(keys), ...);
  return record;
}

JsonValue default_ink_tool_state() {
  JsonValue::Object pen{{"color", JsonValue("#000000")},
                        {"width", JsonValue(2.0)},
                        {"opacity", JsonValue(1.0)},
                        {"supportsPressure", JsonValue(true)}};
  return JsonValue::Object{{"activeTool", JsonValue("pen")},
                           {"toolSettings", JsonValue::Object{{"pen", JsonValue(std::move(pen))}}}};
}

DrawingData empty_drawing() { return DrawingData{.toolState = default_ink_tool_state()}; }

ShapeData read_shape(const ObjectEntries& e) {
  using S = ShapeData;
  return read_keys<S>(e, Key<&S::shapeType>{"shapeType"}, Key<&S::fill>{"fill"}, Key<&S::outline>{"outline"},
                      Key<&S::text>{"text"}, Key<&S::shadow>{"shadow"}, Key<&S::adjustments>{"adjustments"},
                      Key<&S::scene3d>{"scene3d"}, Key<&S::sp3d>{"sp3d"}, Key<&S::ooxml>{"ooxml"});
}

ConnectorData read_connector(const ObjectEntries& e) {
  using C = ConnectorData;
  return read_keys<C>(e, Key<&C::shapeType>{"shapeType"}, Key<&C::fill>{"fill"}, Key<&C::outline>{"outline"},
                      Key<&C::startConnection>{"startConnection"}, Key<&C::endConnection>{"endConnection"},
                      Key<&C::adjustments>{"adjustments"}, Key<&C::ooxml>{"ooxml"});
}

PictureData read_picture(const ObjectEntries& e) {
  using P = PictureData;
  P picture = read_keys<P>(e, Key<&P::src>{"src"}, Key<&P::originalWidth>{"originalWidth"},
                           Key<&P::originalHeight>{"originalHeight"}, Key<&P::crop>{"crop"},
                           Key<&P::adjustments>{"adjustments"}, Key<&P::border>{"border"});
  picture.colorType = e.sub_object<PictureColorType>("colorType");
  picture.ooxml = e.sub_json("ooxml", Shape::record);
  return picture;
}

TextboxData read_textbox(const ObjectEntries& e) {
  TextboxText text;
  const std::string* content = e.plain<std::string>("content");
  if (content) text.content = *content;
  text.format = e.sub_object<CellFormat>("defaultFormat");
  text.margins = e.sub_json("margins", Shape::record);
  e.read("verticalAlign", text.verticalAlign);
  using T = TextboxData;
  T box = read_keys<T>(e, Key<&T::fill>{"fill"}, Key<&T::border>{"border"}, Key<&T::wordArt>{"wordArt"},
                       Key<&T::ooxml>{"ooxml"});
  if (content || text.format || text.margins || text.verticalAlign) box.text = std::move(text);
  return box;
}

OleObjectData read_ole_object(const ObjectEntries& e) {
  using O = OleObjectData;
  return read_keys<O>(e, Key<&O::progId>{"progId"}, Key<&O::dvAspect>{"dvAspect"}, Key<&O::isLinked>{"isLinked"},
                      Key<&O::isEmbedded>{"isEmbedded"}, Key<&O::previewImageSrc>{"previewImageSrc"},
                      Key<&O::altText>{"altText"}, Key<&O::ooxml>{"ooxml"});
}

SmartArtData read_smartart(const ObjectEntries& e) {
  using S = SmartArtData;
  return read_keys<S>(e, Key<&S::definition>{"definition"}, Key<&S::diagramType>{"diagramType"});
}

CameraData read_camera(const ObjectEntries& e) {
  using C = CameraData;
  return read_keys<C>(e, Key<&C::sourceRef>{"sourceRef"}, Key<&C::error>{"error"});
}

EquationData read_equation(const ObjectEntries& e) {
  return read_keys<EquationData>(e, Key<&EquationData::equation>{"equation"});
}

FormControlData read_form_control(const ObjectEntries& e) {
  using F = FormControlData;
  return read_keys<F>(e, Key<&F::controlType>{"controlType"}, Key<&F::cellLink>{"cellLink"},
                      Key<&F::inputRange>{"inputRange"}, Key<&F::ooxml>{"ooxml"});
}

SlicerData read_slicer(const ObjectEntries& e) {
  SlicerData slicer;
  if (auto extra = e.sub_json("extra", Shape::any)) slicer.extra = std::move(*extra);
  return slicer;
}

// The older whole-drawing form under "data"; failures inside it are silent.
DrawingData drawing_from_data(const JsonValue& data, std::optional<std::string> background) {
  DrawingData drawing = empty_drawing();
  // The stroke map reads whole or not at all.
  if (const JsonValue* strokes = data.find("strokes"); strokes && strokes->kind() == JsonValue::Kind::object) {
    for (const json::JsonMember& stroke : strokes->as_object()) {
      if (stroke.value.kind() != JsonValue::Kind::object) {
        drawing.strokes.clear();
        break;
      }
      drawing.strokes.insert_or_assign(stroke.key, stroke.value);
    }
  }
  if (const JsonValue* tool = data.find("toolState"); tool && tool->kind() == JsonValue::Kind::object)
    drawing.toolState = *tool;
  if (const JsonValue* found = data.find("recognitions"); found && found->kind() == JsonValue::Kind::array)
    drawing.recognitions = *found;
  const JsonValue* color = data.find("backgroundColor");
  drawing.backgroundColor = color && color->kind() == JsonValue::Kind::string
                                ? std::optional<std::string>(color->as_string())
                                : std::move(background);
  return drawing;
}

DrawingData read_drawing(const ObjectEntries& e) {
  DrawingData drawing = empty_drawing();
  for (const auto& [key, value] : e.all()) {
    const auto* text = std::get_if<std::string>(&value.value);
    if (!text || !key.starts_with(kStrokePrefix)) continue;
    if (auto stroke = ObjectEntries::parse_sub_object<JsonValue>(key, *text)) {
      if (stroke->kind() != JsonValue::Kind::object) {
        ObjectEntries::warn(key, fmt::format("expected {}", shape_name(Shape::record)));
        continue;
      }
      drawing.strokes.insert_or_assign(key.substr(kStrokePrefix.size()), std::move(*stroke));
    }
  }
  if (auto tool = e.sub_json("toolState", Shape::record)) drawing.toolState = std::move(*tool);
  if (auto found = e.sub_json("recognitions", Shape::list)) drawing.recognitions = std::move(*found);
  e.read("backgroundColor", drawing.backgroundColor);
  if (e.present("toolState")) return drawing;
  const std::string* data = e.plain<std::string>("data");
  if (!data) return drawing;
  auto older = ObjectEntries::parse_sub_object<JsonValue>("data", *data);
  if (!older || older->kind() != JsonValue::Kind::object) return drawing;
  return drawing_from_data(*older, std::move(drawing.backgroundColor));
}

ChartData read_chart(const ObjectEntries& e) {
  using C = ChartData;
  constexpr Shape list = Shape::list;
  constexpr Shape any = Shape::any;
  C chart = read_keys<C>(
      e, Key<&C::subType>{"subType"}, Key<&C::seriesOrientation>{"seriesOrientation"},
      Key<&C::dataRange>{"dataRange"}, Key<&C::dataRangeIdentity>{"dataRangeIdentity"},
      Key<&C::seriesRange>{"seriesRange"}, Key<&C::seriesRangeIdentity>{"seriesRangeIdentity"},
      Key<&C::categoryRange>{"categoryRange"}, Key<&C::categoryRangeIdentity>{"categoryRangeIdentity"},
      Key<&C::title>{"title"}, Key<&C::subtitle>{"subtitle"}, Key<&C::legend>{"legend"}, Key<&C::axis>{"axis"},
      Key<&C::colors>{"colors"}, Key<&C::series>{"series", list}, Key<&C::dataLabels>{"dataLabels"},
      Key<&C::pieSlice>{"pieSlice"}, Key<&C::trendline>{"trendline"}, Key<&C::showLines>{"showLines"},
      Key<&C::smoothLines>{"smoothLines"}, Key<&C::radarFilled>{"radarFilled"},
      Key<&C::radarMarkers>{"radarMarkers"}, Key<&C::waterfall>{"waterfall", any},
      Key<&C::displayBlanksAs>{"displayBlanksAs"}, Key<&C::plotVisibleOnly>{"plotVisibleOnly"},
      Key<&C::gapWidth>{"gapWidth"}, Key<&C::overlap>{"overlap"}, Key<&C::doughnutHoleSize>{"doughnutHoleSize"},
      Key<&C::firstSliceAngle>{"firstSliceAngle"}, Key<&C::bubbleScale>{"bubbleScale"},
      Key<&C::splitType>{"splitType"}, Key<&C::splitValue>{"splitValue"},
      Key<&C::categoryLabelLevel>{"categoryLabelLevel"}, Key<&C::seriesNameLevel>{"seriesNameLevel"},
      Key<&C::showAllFieldButtons>{"showAllFieldButtons"}, Key<&C::secondPlotSize>{"secondPlotSize"},
      Key<&C::varyByCategories>{"varyByCategories"}, Key<&C::titleHAlign>{"titleHAlign"},
      Key<&C::titleVAlign>{"titleVAlign"}, Key<&C::titleShowShadow>{"titleShowShadow"},
      Key<&C::pivotOptions>{"pivotOptions"}, Key<&C::barShape>{"barShape"},
      Key<&C::bubble3dEffect>{"bubble3dEffect"}, Key<&C::wireframe>{"wireframe"},
      Key<&C::surfaceTopView>{"surfaceTopView"}, Key<&C::colorScheme>{"colorScheme"},
      Key<&C::heightPt>{"heightPt"}, Key<&C::widthPt>{"widthPt"}, Key<&C::leftPt>{"leftPt"},
      Key<&C::topPt>{"topPt"}, Key<&C::style>{"style"}, Key<&C::roundedCorners>{"roundedCorners"},
      Key<&C::autoTitleDeleted>{"autoTitleDeleted"}, Key<&C::showDataLabelsOverMax>{"showDataLabelsOverMax"},
      Key<&C::chartFormat>{"chartFormat"}, Key<&C::plotFormat>{"plotFormat"}, Key<&C::titleFormat>{"titleFormat"},
      Key<&C::titleRichText>{"titleRichText", list}, Key<&C::titleFormula>{"titleFormula"},
      Key<&C::dataTable>{"dataTable"}, Key<&C::view3d>{"view3d"}, Key<&C::floorFormat>{"floorFormat"},
      Key<&C::sideWallFormat>{"sideWallFormat"}, Key<&C::backWallFormat>{"backWallFormat"}, Key<&C::rt>{"rt"},
      Key<&C::sourceTableId>{"sourceTableId"}, Key<&C::tableDataColumns>{"tableDataColumns"},
      Key<&C::tableCategoryColumn>{"tableCategoryColumn"},
      Key<&C::useTableColumnNamesAsLabels>{"useTableColumnNamesAsLabels"},
      Key<&C::tableColumnNames>{"tableColumnNames"}, Key<&C::widthCells>{"widthCells"},
      Key<&C::heightCells>{"heightCells"}, Key<&C::ooxml>{"ooxml", any});
  if (const std::string* type = e.plain<std::string>("chartType"))
    chart.chartType = name_to<ChartType>(*type).value_or(ChartType{ChartKind::bar, {}});
  return chart;
}

FloatingObjectData read_payload(FloatingObjectType kind, const ObjectEntries& e) {
  switch (kind) {
    case FloatingObjectType::shape: return read_shape(e);
    case FloatingObjectType::chart: return read_chart(e);
    case FloatingObjectType::picture: return read_picture(e);
    case FloatingObjectType::textbox: return read_textbox(e);
    case FloatingObjectType::connector: return read_connector(e);
    case FloatingObjectType::oleObject: return read_ole_object(e);
    case FloatingObjectType::smartart: return read_smartart(e);
    case FloatingObjectType::camera: return read_camera(e);
    case FloatingObjectType::equation: return read_equation(e);
    case FloatingObjectType::formControl: return read_form_control(e);
    case FloatingObjectType::slicer: return read_slicer(e);
    case FloatingObjectType::drawing: return read_drawing(e);
  }
  return empty_drawing();
}

}  // namespace

std::optional<ydoc::MapRef> sheet_child_map_by_hex(const ydoc::Txn& txn, ydoc::MapRef sheets,
                                                   std::string_view sheet_hex, std::string_view child) {
  return doc::sheet_sub_map(txn, sheets, sheet_hex, child);
}

std::optional<FloatingObject> read_floating_object(const ydoc::Txn& txn, ydoc::MapRef object) {
  const ObjectEntries entries(txn, object);
  for (std::string_view key : {"type", "id", "sheetId"})
    if (!entries.plain<std::string>(key)) return std::nullopt;
  auto [common, kind] = floating_object_common_from_doc_map(entries.all());
  // A kind of no known name reads as an empty ink drawing.
  return FloatingObject{std::move(common), kind ? read_payload(*kind, entries) : FloatingObjectData(empty_drawing())};
}

}  // namespace zem::core::store
