#include "domain-types/src/sparkline_json.hpp"

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::SparklineType, "SparklineType", {d::SparklineType::line, "line"},
                   {d::SparklineType::column, "column"}, {d::SparklineType::winLoss, "winLoss"});
ZEM_JSON_UNIT_ENUM(d::SparklineEmptyCells, "SparklineEmptyCells", {d::SparklineEmptyCells::gaps, "gaps"},
                   {d::SparklineEmptyCells::zero, "zero"}, {d::SparklineEmptyCells::connect, "connect"});
ZEM_JSON_UNIT_ENUM(d::AxisBoundWord, "AxisBoundWord", {d::AxisBoundWord::automatic, "auto"},
                   {d::AxisBoundWord::same, "same"});
ZEM_JSON_UNTAGGED_UNION(d::AxisBound, "AxisBound");

ZEM_JSON_RECORD(d::SparklineCellAddress, "SparklineCellAddress", field<&Self::sheetId>("sheetId"),
                field<&Self::row>("row"), field<&Self::col>("col"));

ZEM_JSON_RECORD(d::SparklineDataRange, "SparklineDataRange", field<&Self::startRow>("startRow"),
                field<&Self::startCol>("startCol"), field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));

// Optional fields keep their array slots.
ZEM_JSON_RECORD(d::SparklineVisualSettings, "SparklineVisualSettings", field<&Self::color>("color", dflt),
                field<&Self::negativeColor>("negativeColor"), field<&Self::showMarkers>("showMarkers"),
                field<&Self::markerColor>("markerColor"), field<&Self::highPointColor>("highPointColor"),
                field<&Self::lowPointColor>("lowPointColor"), field<&Self::firstPointColor>("firstPointColor"),
                field<&Self::lastPointColor>("lastPointColor"), field<&Self::lineWeight>("lineWeight"),
                field<&Self::columnGap>("columnGap"), field<&Self::barGap>("barGap"));

ZEM_JSON_RECORD(d::SparklineAxisSettings, "SparklineAxisSettings", field<&Self::minValue>("minValue", dflt),
                field<&Self::maxValue>("maxValue", dflt), field<&Self::showAxis>("showAxis"),
                field<&Self::axisColor>("axisColor"), field<&Self::displayEmptyCells>("displayEmptyCells", dflt),
                field<&Self::rightToLeft>("rightToLeft"));

ZEM_JSON_RECORD(d::Sparkline, "Sparkline", field<&Self::id>("id"), field<&Self::sheetId>("sheetId"),
                field<&Self::cell>("cell"), field<&Self::dataRange>("dataRange"), field<&Self::type>("type"),
                field<&Self::dataInRows>("dataInRows", dflt), field<&Self::groupId>("groupId"),
                field<&Self::visual>("visual", dflt), field<&Self::axis>("axis", dflt),
                field<&Self::createdAt>("createdAt"), field<&Self::updatedAt>("updatedAt"));

ZEM_JSON_RECORD(d::SparklineGroup, "SparklineGroup", field<&Self::id>("id"), field<&Self::sheetId>("sheetId"),
                field<&Self::sparklineIds>("sparklineIds"), field<&Self::type>("type"),
                field<&Self::visual>("visual", dflt), field<&Self::axis>("axis", dflt),
                field<&Self::createdAt>("createdAt"), field<&Self::updatedAt>("updatedAt"));

ZEM_JSON_RECORD(d::SparklineUpdate, "SparklineUpdate", field<&Self::cell>("cell"),
                field<&Self::dataRange>("dataRange"), field<&Self::type>("type"),
                field<&Self::dataInRows>("dataInRows"), field<&Self::groupId>("groupId"),
                field<&Self::visual>("visual"), field<&Self::axis>("axis"), field<&Self::updatedAt>("updatedAt"));
