#include "domain-types/src/floating_object_data_json.hpp"

#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::PictureColorType, "PictureColorType", {d::PictureColorType::automatic, "automatic"},
                   {d::PictureColorType::grayScale, "grayScale"},
                   {d::PictureColorType::blackAndWhite, "blackAndWhite"},
                   {d::PictureColorType::watermark, "watermark"});

using d::SmartArtDiagramType;
ZEM_JSON_UNIT_ENUM(SmartArtDiagramType, "SmartArtDiagramType", {SmartArtDiagramType::list, "list"},
                   {SmartArtDiagramType::process, "process"}, {SmartArtDiagramType::cycle, "cycle"},
                   {SmartArtDiagramType::hierarchy, "hierarchy"}, {SmartArtDiagramType::relationship, "relationship"},
                   {SmartArtDiagramType::matrix, "matrix"}, {SmartArtDiagramType::pyramid, "pyramid"},
                   {SmartArtDiagramType::picture, "picture"});

ZEM_JSON_UNIT_ENUM(d::SeriesOrientation, "SeriesOrientation", {d::SeriesOrientation::rows, "rows"},
                   {d::SeriesOrientation::columns, "columns"});

using d::ChartKind;
ZEM_JSON_TEXT_ENUM(ChartKind, "ChartType", ChartKind::custom, {ChartKind::bar, "bar"}, {ChartKind::column, "column"},
                   {ChartKind::line, "line"}, {ChartKind::pie, "pie"}, {ChartKind::doughnut, "doughnut"},
                   {ChartKind::scatter, "scatter"}, {ChartKind::area, "area"}, {ChartKind::radar, "radar"},
                   {ChartKind::waterfall, "waterfall"}, {ChartKind::treemap, "treemap"},
                   {ChartKind::sunburst, "sunburst"}, {ChartKind::funnel, "funnel"}, {ChartKind::combo, "combo"},
                   {ChartKind::bubble, "bubble"}, {ChartKind::stock, "stock"}, {ChartKind::surface, "surface"});

using d::ChartSubTypeKind;
ZEM_JSON_TEXT_ENUM(ChartSubTypeKind, "ChartSubType", ChartSubTypeKind::custom,
                   {ChartSubTypeKind::clustered, "clustered"}, {ChartSubTypeKind::stacked, "stacked"},
                   {ChartSubTypeKind::percentStacked, "percentStacked"}, {ChartSubTypeKind::smooth, "smooth"},
                   {ChartSubTypeKind::smoothMarkers, "smoothMarkers"}, {ChartSubTypeKind::markers, "markers"},
                   {ChartSubTypeKind::markersStacked, "markersStacked"},
                   {ChartSubTypeKind::markersPercentStacked, "markersPercentStacked"});
