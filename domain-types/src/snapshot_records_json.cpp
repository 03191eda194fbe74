#include "domain-types/src/snapshot_records_json.hpp"

#include <variant>

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

namespace {

using SheetIdCodec = zem::json::UuidCodec<zem::cell::SheetId>;

// A scope's JSON form: {"Sheet": "<uuid>"}, or "Workbook" (also {"Workbook": null}).
struct SheetScope {
  zem::cell::SheetId id;
};
struct WorkbookScope : zem::json::Unit {};
struct ScopeForm : std::variant<SheetScope, WorkbookScope> {};

}  // namespace

ZEM_JSON_CODEC(SheetScope);

bool zem::json::Codec<SheetScope>::read(TextIn& in, SheetScope& value) { return SheetIdCodec::read(in, value.id); }
bool zem::json::Codec<SheetScope>::read(const TreeIn& in, SheetScope& value) { return SheetIdCodec::read(in, value.id); }
bool zem::json::Codec<SheetScope>::write(const TextOut& out, const SheetScope& value) {
  return SheetIdCodec::write(out, value.id);
}
bool zem::json::Codec<SheetScope>::write(const ValueOut& out, const SheetScope& value) {
  return SheetIdCodec::write(out, value.id);
}

ZEM_JSON_CODEC(ScopeForm);
ZEM_JSON_EXTERNAL_UNION(ScopeForm, "NamedRangeScope", newtype("Sheet"), unit("Workbook"));

namespace {

zem::domain::NamedRangeScope from_form(const ScopeForm& form) {
  if (const auto* sheet = std::get_if<SheetScope>(&form)) return zem::domain::NamedRangeScope::of_sheet(sheet->id);
  return zem::domain::NamedRangeScope::workbook();
}

ScopeForm to_form(const zem::domain::NamedRangeScope& scope) {
  ScopeForm form;
  if (scope.sheet) {
    form.emplace<SheetScope>(SheetScope{*scope.sheet});
  } else {
    form.emplace<WorkbookScope>();
  }
  return form;
}

template <class In>
bool read_scope(In& in, zem::domain::NamedRangeScope& scope) {
  ScopeForm form;
  if (!zem::json::Codec<ScopeForm>::read(in, form)) return false;
  scope = from_form(form);
  return true;
}

}  // namespace

bool zem::json::Codec<zem::domain::NamedRangeScope>::read(TextIn& in, domain::NamedRangeScope& value) {
  return read_scope(in, value);
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::read(const TreeIn& in, domain::NamedRangeScope& value) {
  return read_scope(in, value);
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::write(const TextOut& out, const domain::NamedRangeScope& value) {
  return Codec<ScopeForm>::write(out, to_form(value));
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::write(const ValueOut& out, const domain::NamedRangeScope& value) {
  return Codec<ScopeForm>::write(out, to_form(value));
}

ZEM_JSON_RECORD(zem::domain::TableDef, "TableDef", field<&Self::name>("name"),
                field<&Self::sheet, SheetIdCodec>("sheet"), field<&Self::start_row>("start_row"),
                field<&Self::start_col>("start_col"), field<&Self::end_row>("end_row"),
                field<&Self::end_col>("end_col"), field<&Self::columns>("columns"),
                field<&Self::has_headers>("has_headers"), field<&Self::has_totals>("has_totals"));

ZEM_JSON_RECORD(zem::domain::PivotTableDef, "PivotTableDef", field<&Self::name>("name"), field<&Self::sheet>("sheet"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"),
                field<&Self::firstDataRow>("firstDataRow"), field<&Self::firstDataCol>("firstDataCol"),
                field<&Self::dataFieldNames>("dataFieldNames"), field<&Self::cacheFieldNames>("cacheFieldNames"),
                field<&Self::rowFieldIndices>("rowFieldIndices"), field<&Self::colFieldIndices>("colFieldIndices"),
                field<&Self::dataOnRows>("dataOnRows", dflt));

ZEM_JSON_RECORD(zem::domain::DataTableRegionDef, "DataTableRegionDef", field<&Self::sheet>("sheet"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"),
                field<&Self::rowInputRef>("rowInputRef"), field<&Self::colInputRef>("colInputRef"));

ZEM_JSON_RECORD(zem::domain::NamedRangeDef, "NamedRangeDef", field<&Self::name>("name"), field<&Self::scope>("scope"),
                field<&Self::refers_to>("refers_to"), field<&Self::raw_expression>("raw_expression"));

ZEM_JSON_UNIT_ENUM(zem::domain::CalcMode, "CalcMode", {zem::domain::CalcMode::Auto, "auto"},
                   {zem::domain::CalcMode::AutoNoTable, "autoNoTable"}, {zem::domain::CalcMode::Manual, "manual"});

ZEM_JSON_RECORD(zem::domain::CalculationSettings, "CalculationSettings",
                field<&Self::enableIterativeCalculation>("enableIterativeCalculation", dflt),
                field<&Self::maxIterations>("maxIterations", dflt), field<&Self::maxChange>("maxChange", dflt),
                field<&Self::calcMode>("calcMode", dflt), field<&Self::fullPrecision>("fullPrecision", dflt),
                field<&Self::r1c1Mode>("r1c1Mode", dflt), field<&Self::fullCalcOnLoad>("fullCalcOnLoad", dflt));
