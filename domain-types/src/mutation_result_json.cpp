#include "domain-types/src/mutation_result_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(ChangeKind, "ChangeKind", {ChangeKind::Set, "Set"}, {ChangeKind::Removed, "Removed"});
ZEM_JSON_UNIT_ENUM(ChangeAxis, "ChangeAxis", {ChangeAxis::row, "row"}, {ChangeAxis::col, "col"});
ZEM_JSON_UNIT_ENUM(SheetChangeField, "SheetChangeField", {SheetChangeField::name, "name"},
                   {SheetChangeField::tabColor, "tabColor"}, {SheetChangeField::sheet, "sheet"},
                   {SheetChangeField::order, "order"}, {SheetChangeField::hidden, "hidden"},
                   {SheetChangeField::frozen, "frozen"}, {SheetChangeField::visibility, "visibility"});
ZEM_JSON_UNIT_ENUM(StructureChangeType, "StructureChangeType", {StructureChangeType::insertRows, "insertRows"},
                   {StructureChangeType::deleteRows, "deleteRows"}, {StructureChangeType::insertCols, "insertCols"},
                   {StructureChangeType::deleteCols, "deleteCols"});

ZEM_JSON_RECORD(ObjectUpdated, "FloatingObjectChangeKind::Updated", struct_variant,
                field<&Self::changed_fields>("changed_fields"));
ZEM_JSON_INTERNAL_UNION(FloatingObjectChangeKind, "FloatingObjectChangeKind", "type", unit("created"),
                        fields("updated"), unit("removed"));

ZEM_JSON_RECORD(PropertyChange, "PropertyChange", field<&Self::sheetId>("sheetId"), field<&Self::cellId>("cellId"),
                field<&Self::row>("row"), field<&Self::col>("col"), field<&Self::kind>("kind"),
                field<&Self::format>("format"));
ZEM_JSON_RECORD(DimensionChange, "DimensionChange", field<&Self::sheetId>("sheetId"), field<&Self::axis>("axis"),
                field<&Self::index>("index"), field<&Self::kind>("kind"), field<&Self::size>("size"));
ZEM_JSON_RECORD(MergeChange, "MergeChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));
ZEM_JSON_RECORD(VisibilityChange, "VisibilityChange", field<&Self::sheetId>("sheetId"), field<&Self::axis>("axis"),
                field<&Self::index>("index"), field<&Self::hidden>("hidden"));
ZEM_JSON_RECORD(CellChange, "CellChange", field<&Self::sheetId>("sheetId"), field<&Self::cellId>("cellId"),
                field<&Self::row>("row"), field<&Self::col>("col"), field<&Self::kind>("kind"));
ZEM_JSON_RECORD(FilterChange, "FilterChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"));
ZEM_JSON_RECORD(TableChange, "TableChange", field<&Self::name>("name"), field<&Self::sheetId>("sheetId"),
                field<&Self::kind>("kind"));
ZEM_JSON_RECORD(SheetChange, "SheetChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"),
                field<&Self::field>("field"), field<&Self::name>("name"), field<&Self::oldName>("oldName"),
                field<&Self::index>("index"), field<&Self::oldIndex>("oldIndex"), field<&Self::hidden>("hidden"),
                field<&Self::sourceSheetId>("sourceSheetId"), field<&Self::frozenRows>("frozenRows"),
                field<&Self::oldFrozenRows>("oldFrozenRows"), field<&Self::frozenCols>("frozenCols"),
                field<&Self::oldFrozenCols>("oldFrozenCols"), field<&Self::color>("color"),
                field<&Self::oldColor>("oldColor"));
ZEM_JSON_RECORD(SettingsChange, "SettingsChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"),
                field<&Self::changedKey>("changedKey"), field<&Self::settings>("settings"));
ZEM_JSON_RECORD(CfChange, "CfChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"),
                field<&Self::ruleId>("ruleId"));
ZEM_JSON_RECORD(NamedRangeChange, "NamedRangeChange", field<&Self::name>("name"), field<&Self::kind>("kind"));
ZEM_JSON_RECORD(GroupingChange, "GroupingChange", field<&Self::sheetId>("sheetId"), field<&Self::axis>("axis"),
                field<&Self::kind>("kind"));
ZEM_JSON_RECORD(SortingChange, "SortingChange", field<&Self::sheetId>("sheetId"), field<&Self::kind>("kind"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"), field<&Self::rowsMoved>("rowsMoved"));
ZEM_JSON_RECORD(StructureChangeEntry, "StructureChangeEntry", field<&Self::sheetId>("sheetId"),
                field<&Self::changeType>("changeType"), field<&Self::at>("at"), field<&Self::count>("count"));
ZEM_JSON_RECORD(FloatingObjectChange, "FloatingObjectChange", field<&Self::sheetId>("sheetId"),
                field<&Self::objectId>("objectId"), field<&Self::kind>("kind"),
                field<&Self::objectType>("objectType"), field<&Self::data>("data"), field<&Self::bounds>("bounds"));
ZEM_JSON_RECORD(PivotChange, "PivotChange", field<&Self::sheetId>("sheetId"), field<&Self::pivotId>("pivotId"),
                field<&Self::kind>("kind"));

ZEM_JSON_RECORD(MutationResult, "MutationResult", field<&Self::recalc>("recalc"),
                field<&Self::propertyChanges>("propertyChanges", dflt, omit_empty),
                field<&Self::dimensionChanges>("dimensionChanges", dflt, omit_empty),
                field<&Self::mergeChanges>("mergeChanges", dflt, omit_empty),
                field<&Self::visibilityChanges>("visibilityChanges", dflt, omit_empty),
                field<&Self::commentChanges>("commentChanges", dflt, omit_empty),
                field<&Self::filterChanges>("filterChanges", dflt, omit_empty),
                field<&Self::tableChanges>("tableChanges", dflt, omit_empty),
                field<&Self::sheetChanges>("sheetChanges", dflt, omit_empty),
                field<&Self::settingsChanges>("settingsChanges", dflt, omit_empty),
                field<&Self::cfChanges>("cfChanges", dflt, omit_empty),
                field<&Self::namedRangeChanges>("namedRangeChanges", dflt, omit_empty),
                field<&Self::groupingChanges>("groupingChanges", dflt, omit_empty),
                field<&Self::sparklineChanges>("sparklineChanges", dflt, omit_empty),
                field<&Self::sortingChanges>("sortingChanges", dflt, omit_empty),
                field<&Self::structureChanges>("structureChanges", dflt, omit_empty),
                field<&Self::floatingObjectChanges>("floatingObjectChanges", dflt, omit_empty),
                field<&Self::floatingObjectGroupChanges>("floatingObjectGroupChanges", dflt, omit_empty),
                field<&Self::pivotChanges>("pivotChanges", dflt, omit_empty),
                field<&Self::undoDescription>("undoDescription"), field<&Self::data>("data"),
                field<&Self::oldValues>("oldValues", dflt, omit_empty));

std::expected<void, zem::json::JsonError> zem::domain::serialize_mutation_result(const MutationResult& result,
                                                                                 std::string& out) {
  // Most of a large result is its changed cells; room for them up front saves
  // copying the text as it grows.
  out.reserve(out.size() + 256 + result.recalc.changedCells.size() * 160);
  return json::append_json(out, result);
}
