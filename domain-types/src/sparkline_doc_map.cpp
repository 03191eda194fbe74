#include "domain-types/src/sparkline_doc_map.hpp"

#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/sparkline_json.hpp"

namespace zem::domain {

namespace {

using namespace docmap;
using Vis = SparklineVisualSettings;
using Axis = SparklineAxisSettings;

// The keys a sparkline and a group share: required settings, then optional ones.
template <class R>
std::vector<DocField<R>> settings_fields() {
  return {field<&R::visual, &Vis::color>("visColor"), field<&R::axis, &Axis::minValue>("axisMin"),
          field<&R::axis, &Axis::maxValue>("axisMax"), field<&R::axis, &Axis::displayEmptyCells>("axisEmptyCells")};
}

template <class R>
std::vector<DocField<R>> optional_fields() {
  return {field<&R::createdAt>("createdAt"),
          field<&R::updatedAt>("updatedAt"),
          field<&R::visual, &Vis::negativeColor>("visNegativeColor"),
          field<&R::visual, &Vis::showMarkers>("visShowMarkers"),
          field<&R::visual, &Vis::markerColor>("visMarkerColor"),
          field<&R::visual, &Vis::highPointColor>("visHighPointColor"),
          field<&R::visual, &Vis::lowPointColor>("visLowPointColor"),
          field<&R::visual, &Vis::firstPointColor>("visFirstPointColor"),
          field<&R::visual, &Vis::lastPointColor>("visLastPointColor"),
          field<&R::visual, &Vis::lineWeight>("visLineWeight"),
          field<&R::visual, &Vis::columnGap>("visColumnGap"),
          field<&R::visual, &Vis::barGap>("visBarGap"),
          field<&R::axis, &Axis::showAxis>("axisShow"),
          field<&R::axis, &Axis::axisColor>("axisColor"),
          field<&R::axis, &Axis::rightToLeft>("axisRtl")};
}

const DocMap<Sparkline>& sparkline_map() {
  using S = Sparkline;
  static const auto map = join<S>(
      {{field<&S::id>("id"), field<&S::sheetId>("sheetId"), field<&S::type>("type"),
        field<&S::dataInRows>("dataInRows"), field<&S::cell, &SparklineCellAddress::sheetId>("cellSheetId"),
        field<&S::cell, &SparklineCellAddress::row>("cellRow"), field<&S::cell, &SparklineCellAddress::col>("cellCol"),
        field<&S::dataRange, &SparklineDataRange::startRow>("dataStartRow"),
        field<&S::dataRange, &SparklineDataRange::startCol>("dataStartCol"),
        field<&S::dataRange, &SparklineDataRange::endRow>("dataEndRow"),
        field<&S::dataRange, &SparklineDataRange::endCol>("dataEndCol")},
       settings_fields<S>(),
       {field<&S::groupId>("groupId")},
       optional_fields<S>()});
  return map;
}

const DocMap<SparklineGroup>& group_map() {
  using G = SparklineGroup;
  static const auto map = join<G>({{field<&G::id>("id"), field<&G::sheetId>("sheetId"),
                                    field<&G::sparklineIds>("sparklineIds"), field<&G::type>("type")},
                                   settings_fields<G>(),
                                   optional_fields<G>()});
  return map;
}

}  // namespace

DocEntries sparkline_to_doc_map(const Sparkline& sparkline) { return sparkline_map().write(sparkline); }
Sparkline sparkline_from_doc_map(const DocEntries& entries) { return sparkline_map().read(entries); }

DocEntries sparkline_group_to_doc_map(const SparklineGroup& group) { return group_map().write(group); }
SparklineGroup sparkline_group_from_doc_map(const DocEntries& entries) { return group_map().read(entries); }

}  // namespace zem::domain
