#include "domain-types/src/enum_vocabularies_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::DateGroupingUnit, "DateGroupingUnit", {d::DateGroupingUnit::year, "year"},
                   {d::DateGroupingUnit::quarter, "quarter"}, {d::DateGroupingUnit::month, "month"},
                   {d::DateGroupingUnit::week, "week"}, {d::DateGroupingUnit::day, "day"},
                   {d::DateGroupingUnit::hour, "hour"}, {d::DateGroupingUnit::minute, "minute"},
                   {d::DateGroupingUnit::second, "second"});
ZEM_JSON_UNIT_ENUM(d::SlicerSourceType, "SlicerSourceType", {d::SlicerSourceType::table, "table"},
                   {d::SlicerSourceType::pivot, "pivot"});
ZEM_JSON_UNIT_ENUM(d::SlicerFieldArea, "SlicerFieldArea", {d::SlicerFieldArea::row, "row"},
                   {d::SlicerFieldArea::column, "column"}, {d::SlicerFieldArea::filter, "filter"});
ZEM_JSON_UNIT_ENUM(d::SlicerSortOrder, "SlicerSortOrder", {d::SlicerSortOrder::ascending, "ascending"},
                   {d::SlicerSortOrder::descending, "descending"},
                   {d::SlicerSortOrder::dataSourceOrder, "dataSourceOrder"});
ZEM_JSON_UNIT_ENUM(d::ObjectFillType, "ObjectFillType", {d::ObjectFillType::solid, "solid"},
                   {d::ObjectFillType::gradient, "gradient"}, {d::ObjectFillType::pattern, "pattern"},
                   {d::ObjectFillType::pictureAndTexture, "pictureAndTexture"}, {d::ObjectFillType::none, "none"});
ZEM_JSON_UNIT_ENUM(d::ShapeOutlineStyle, "ShapeOutlineStyle", {d::ShapeOutlineStyle::none, "none"},
                   {d::ShapeOutlineStyle::solid, "solid"}, {d::ShapeOutlineStyle::dashed, "dashed"},
                   {d::ShapeOutlineStyle::dotted, "dotted"});
ZEM_JSON_UNIT_ENUM(d::LineEndSize, "LineEndSize", {d::LineEndSize::sm, "sm"}, {d::LineEndSize::med, "med"},
                   {d::LineEndSize::lg, "lg"});
ZEM_JSON_UNIT_ENUM(d::SolverMethod, "SolverMethod", {d::SolverMethod::Auto, "Auto"},
                   {d::SolverMethod::RootFinding, "RootFinding"}, {d::SolverMethod::NelderMead, "NelderMead"},
                   {d::SolverMethod::BFGS, "BFGS"}, {d::SolverMethod::LBFGSB, "LBFGSB"},
                   {d::SolverMethod::Simplex, "Simplex"}, {d::SolverMethod::MixedInteger, "MixedInteger"},
                   {d::SolverMethod::GlobalEvolution, "GlobalEvolution"});
ZEM_JSON_UNIT_ENUM(d::WorkbookOperation, "WorkbookOperation", {d::WorkbookOperation::addSheet, "addSheet"},
                   {d::WorkbookOperation::deleteSheet, "deleteSheet"},
                   {d::WorkbookOperation::renameSheet, "renameSheet"}, {d::WorkbookOperation::moveSheet, "moveSheet"},
                   {d::WorkbookOperation::hideSheet, "hideSheet"}, {d::WorkbookOperation::unhideSheet, "unhideSheet"},
                   {d::WorkbookOperation::copySheet, "copySheet"});
ZEM_JSON_UNIT_ENUM(d::PivotFieldArea, "PivotFieldArea", {d::PivotFieldArea::row, "row"},
                   {d::PivotFieldArea::column, "column"}, {d::PivotFieldArea::value, "value"},
                   {d::PivotFieldArea::filter, "filter"});
ZEM_JSON_UNIT_ENUM(d::PivotFieldDataType, "PivotFieldDataType", {d::PivotFieldDataType::string, "string"},
                   {d::PivotFieldDataType::number, "number"}, {d::PivotFieldDataType::date, "date"},
                   {d::PivotFieldDataType::boolean, "boolean"}, {d::PivotFieldDataType::empty, "empty"},
                   {d::PivotFieldDataType::error, "error"});

using Show = d::ShowValuesAsType;
ZEM_JSON_UNIT_ENUM(Show, "ShowValuesAsType", {Show::noCalculation, "noCalculation"},
                   {Show::percentOfGrandTotal, "percentOfGrandTotal"},
                   {Show::percentOfColumnTotal, "percentOfColumnTotal"}, {Show::percentOfRowTotal, "percentOfRowTotal"},
                   {Show::percentOfParentRowTotal, "percentOfParentRowTotal"},
                   {Show::percentOfParentColumnTotal, "percentOfParentColumnTotal"}, {Show::difference, "difference"},
                   {Show::percentDifference, "percentDifference"}, {Show::runningTotal, "runningTotal"},
                   {Show::percentRunningTotal, "percentRunningTotal"}, {Show::rankAscending, "rankAscending"},
                   {Show::rankDescending, "rankDescending"}, {Show::index, "index"});

ZEM_JSON_UNIT_ENUM(d::ShowValuesAsPosition, "ShowValuesAsPosition", {d::ShowValuesAsPosition::previous, "previous"},
                   {d::ShowValuesAsPosition::next, "next"});
ZEM_JSON_UNIT_ENUM(d::TextVerticalAlign, "TextVerticalAlign", {d::TextVerticalAlign::top, "top"},
                   {d::TextVerticalAlign::middle, "middle"}, {d::TextVerticalAlign::bottom, "bottom"},
                   {d::TextVerticalAlign::justified, "justified"}, {d::TextVerticalAlign::distributed, "distributed"});
ZEM_JSON_UNIT_ENUM(d::TextReadingOrder, "TextReadingOrder", {d::TextReadingOrder::leftToRight, "leftToRight"},
                   {d::TextReadingOrder::rightToLeft, "rightToLeft"});
ZEM_JSON_UNIT_ENUM(d::TextQualifier, "TextQualifier", {d::TextQualifier::doubleQuote, "doubleQuote"},
                   {d::TextQualifier::singleQuote, "singleQuote"}, {d::TextQualifier::none, "none"});
ZEM_JSON_UNIT_ENUM(d::SplitViewDirection, "SplitViewDirection", {d::SplitViewDirection::horizontal, "horizontal"},
                   {d::SplitViewDirection::vertical, "vertical"}, {d::SplitViewDirection::both, "both"});
ZEM_JSON_UNIT_ENUM(d::CopyRangeType, "CopyRangeType", {d::CopyRangeType::all, "all"},
                   {d::CopyRangeType::formulas, "formulas"}, {d::CopyRangeType::values, "values"},
                   {d::CopyRangeType::formats, "formats"});
ZEM_JSON_UNIT_ENUM(d::FlipAxis, "FlipAxis", {d::FlipAxis::horizontal, "horizontal"},
                   {d::FlipAxis::vertical, "vertical"});

ZEM_JSON_UNIT_STRUCT(d::SolverMinimize, "SolverMinimize");
ZEM_JSON_UNIT_STRUCT(d::SolverMaximize, "SolverMaximize");
ZEM_JSON_EXTERNAL_UNION(d::SolverObjective, "SolverObjective", newtype("Target"), unit("Minimize"), unit("Maximize"));

ZEM_JSON_RECORD(d::LessEqualBound, "Constraint::LessEqual", struct_variant, field<&Self::cell_id>("cell_id"),
                field<&Self::value>("value"));
ZEM_JSON_RECORD(d::GreaterEqualBound, "Constraint::GreaterEqual", struct_variant, field<&Self::cell_id>("cell_id"),
                field<&Self::value>("value"));
ZEM_JSON_RECORD(d::EqualBound, "Constraint::Equal", struct_variant, field<&Self::cell_id>("cell_id"),
                field<&Self::value>("value"));
ZEM_JSON_EXTERNAL_UNION(d::Constraint, "Constraint", fields("LessEqual"), fields("GreaterEqual"), fields("Equal"),
                        newtype("Integer"));
