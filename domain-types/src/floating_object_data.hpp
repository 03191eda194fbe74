#pragma once

// A drawing object whole: its common part and the payload of its kind. Nested
// parts whose typed records are not in the engine yet are held as the JSON
// value they were stored as, so nothing read is lost.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/enum_vocabularies.hpp"
#include "domain-types/src/floating_object.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/unions.hpp"

namespace zem::domain {

using NestedJson = std::optional<json::JsonValue>;
// Adjustment-guide name to value.
using AdjustmentMap = std::map<std::string, double>;

enum class PictureColorType : unsigned char { automatic, grayScale, blackAndWhite, watermark };
enum class SmartArtDiagramType : unsigned char { list, process, cycle, hierarchy, relationship, matrix, pyramid, picture };
enum class SeriesOrientation : unsigned char { rows, columns };
enum class ChartKind : unsigned char {
  bar, column, line, pie, doughnut, scatter, area, radar, waterfall, treemap, sunburst, funnel, combo, bubble,
  stock, surface, custom,
};
enum class ChartSubTypeKind : unsigned char {
  clustered, stacked, percentStacked, smooth, smoothMarkers, markers, markersStacked, markersPercentStacked, custom,
};
// A known name, or `custom` with the text kept.
using ChartType = json::TextEnum<ChartKind>;
using ChartSubType = json::TextEnum<ChartSubTypeKind>;

struct ShapeData {
  std::string shapeType;
  NestedJson fill, outline, text, shadow;
  std::optional<AdjustmentMap> adjustments;
  NestedJson scene3d, sp3d, ooxml;
  friend bool operator==(const ShapeData&, const ShapeData&) = default;
};

struct ConnectorData {
  std::string shapeType;
  NestedJson fill, outline, startConnection, endConnection;
  std::optional<AdjustmentMap> adjustments;
  NestedJson ooxml;
  friend bool operator==(const ConnectorData&, const ConnectorData&) = default;
};

struct PictureData {
  std::string src;
  std::optional<double> originalWidth, originalHeight;
  NestedJson crop, adjustments, border;
  std::optional<PictureColorType> colorType;
  NestedJson ooxml;
  friend bool operator==(const PictureData&, const PictureData&) = default;
};

// The text of a text box: content, format, margins and vertical alignment.
struct TextboxText {
  std::string content;
  std::optional<CellFormat> format;
  NestedJson margins;
  std::optional<TextVerticalAlign> verticalAlign;
  friend bool operator==(const TextboxText&, const TextboxText&) = default;
};

struct TextboxData {
  std::optional<TextboxText> text;
  NestedJson fill, border, wordArt, ooxml;
  friend bool operator==(const TextboxData&, const TextboxData&) = default;
};

struct OleObjectData {
  std::string progId;
  std::string dvAspect;
  bool isLinked = false;
  bool isEmbedded = false;
  std::optional<std::string> previewImageSrc, altText;
  NestedJson ooxml;
  friend bool operator==(const OleObjectData&, const OleObjectData&) = default;
};

struct SmartArtData {
  NestedJson definition;
  std::optional<SmartArtDiagramType> diagramType;
  friend bool operator==(const SmartArtData&, const SmartArtData&) = default;
};

struct CameraData {
  std::string sourceRef;
  std::optional<std::string> error;
  friend bool operator==(const CameraData&, const CameraData&) = default;
};

struct EquationData {
  std::string equation;
  friend bool operator==(const EquationData&, const EquationData&) = default;
};

struct FormControlData {
  std::string controlType;
  std::optional<std::string> cellLink, inputRange;
  NestedJson ooxml;
  friend bool operator==(const FormControlData&, const FormControlData&) = default;
};

struct SlicerData {
  json::JsonValue extra = json::JsonValue::Object{};
  friend bool operator==(const SlicerData&, const SlicerData&) = default;
};

struct DrawingData {
  std::map<std::string, json::JsonValue> strokes;  // by stroke id
  json::JsonValue toolState;
  json::JsonValue recognitions = json::JsonValue::Array{};
  std::optional<std::string> backgroundColor;
  friend bool operator==(const DrawingData&, const DrawingData&) = default;
};

using StringList = std::vector<std::string>;

struct ChartData {
  ChartType chartType{ChartKind::bar, {}};
  std::optional<ChartSubType> subType;
  std::optional<SeriesOrientation> seriesOrientation;
  std::optional<std::string> dataRange;
  NestedJson dataRangeIdentity;
  std::optional<std::string> seriesRange;
  NestedJson seriesRangeIdentity;
  std::optional<std::string> categoryRange;
  NestedJson categoryRangeIdentity;
  std::optional<std::string> title, subtitle;
  NestedJson legend, axis;
  std::optional<StringList> colors;
  NestedJson series, dataLabels, pieSlice, trendline;
  std::optional<bool> showLines, smoothLines, radarFilled, radarMarkers;
  NestedJson waterfall;
  std::optional<std::string> displayBlanksAs;
  std::optional<bool> plotVisibleOnly;
  std::optional<std::uint32_t> gapWidth;
  std::optional<std::int32_t> overlap;
  std::optional<std::uint32_t> doughnutHoleSize, firstSliceAngle, bubbleScale;
  std::optional<std::string> splitType;
  std::optional<double> splitValue;
  std::optional<std::uint32_t> categoryLabelLevel, seriesNameLevel;
  std::optional<bool> showAllFieldButtons;
  std::optional<std::uint32_t> secondPlotSize;
  std::optional<bool> varyByCategories;
  std::optional<std::string> titleHAlign, titleVAlign;
  std::optional<bool> titleShowShadow;
  NestedJson pivotOptions;
  std::optional<std::string> barShape;
  std::optional<bool> bubble3dEffect, wireframe, surfaceTopView;
  std::optional<std::uint8_t> colorScheme;
  std::optional<double> heightPt, widthPt, leftPt, topPt;
  std::optional<std::uint8_t> style;
  std::optional<bool> roundedCorners, autoTitleDeleted, showDataLabelsOverMax;
  NestedJson chartFormat, plotFormat, titleFormat, titleRichText;
  std::optional<std::string> titleFormula;
  NestedJson dataTable, view3d, floorFormat, sideWallFormat, backWallFormat, rt;
  std::optional<std::string> sourceTableId;
  std::optional<StringList> tableDataColumns;
  std::optional<std::string> tableCategoryColumn;
  std::optional<bool> useTableColumnNamesAsLabels;
  std::optional<StringList> tableColumnNames;
  std::optional<double> widthCells, heightCells;
  NestedJson ooxml;
  friend bool operator==(const ChartData&, const ChartData&) = default;
};

using FloatingObjectData = std::variant<ShapeData, ChartData, PictureData, TextboxData, ConnectorData, OleObjectData,
                                        SmartArtData, CameraData, EquationData, FormControlData, SlicerData,
                                        DrawingData>;

struct FloatingObject {
  FloatingObjectCommon common;
  FloatingObjectData data;
  friend bool operator==(const FloatingObject&, const FloatingObject&) = default;
};

}  // namespace zem::domain
