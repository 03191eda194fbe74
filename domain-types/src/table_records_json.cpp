#include "domain-types/src/table_records_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

using d::TotalsFunction;
ZEM_JSON_UNIT_ENUM(TotalsFunction, "TotalsFunction", {TotalsFunction::Average, "average"},
                   {TotalsFunction::Count, "count"}, {TotalsFunction::CountNums, "countNums"},
                   {TotalsFunction::Max, "max"}, {TotalsFunction::Min, "min"}, {TotalsFunction::StdDev, "stdDev"},
                   {TotalsFunction::Sum, "sum"}, {TotalsFunction::Var, "var"}, {TotalsFunction::Custom, "custom"},
                   {TotalsFunction::None, "none"});

// The engine's column names its totals function and label, null when unset.
ZEM_JSON_RECORD(d::TableColumn, "TableColumn", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::index>("index"), field<&Self::totalsFunction>("totalsFunction", dflt, null_absent),
                field<&Self::totalsLabel>("totalsLabel", dflt, null_absent),
                field<&Self::calculatedFormula>("calculatedFormula", dflt));

ZEM_JSON_RECORD(d::TableColumnSpec, "TableColumnSpec", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::totalsLabel>("totalsLabel", dflt), field<&Self::totalsFunction>("totalsFunction", dflt),
                field<&Self::calculatedFormula>("calculatedFormula", dflt),
                field<&Self::calculatedFormulaArray>("calculatedFormulaArray", dflt),
                field<&Self::totalsRowFormula>("totalsRowFormula", dflt),
                field<&Self::totalsRowFormulaArray>("totalsRowFormulaArray", dflt),
                field<&Self::headerRowDxfId>("headerRowDxfId", dflt), field<&Self::dataDxfId>("dataDxfId", dflt),
                field<&Self::totalsRowDxfId>("totalsRowDxfId", dflt),
                field<&Self::headerRowCellStyle>("headerRowCellStyle", dflt),
                field<&Self::dataCellStyle>("dataCellStyle", dflt),
                field<&Self::totalsRowCellStyle>("totalsRowCellStyle", dflt),
                field<&Self::uniqueName>("uniqueName", dflt),
                field<&Self::queryTableFieldId>("queryTableFieldId", dflt), field<&Self::xr3Uid>("xr3Uid", dflt));

ZEM_JSON_RECORD(d::TableSortCondition, "TableSortCondition", field<&Self::refRange>("refRange"),
                field<&Self::descending>("descending", dflt));
ZEM_JSON_RECORD(d::TableSortState, "TableSortState", field<&Self::refRange>("refRange"),
                field<&Self::caseSensitive>("caseSensitive", dflt), field<&Self::conditions>("conditions", dflt));

ZEM_JSON_RECORD(d::ValuesFilterSpec, "FilterSpec::Values", struct_variant, field<&Self::blank>("blank", dflt),
                field<&Self::values>("values", dflt));
ZEM_JSON_RECORD(d::CustomFilterSpec, "CustomFilterSpec", field<&Self::op>("operator"), field<&Self::val>("val"));
ZEM_JSON_RECORD(d::CustomFiltersSpec, "FilterSpec::Custom", struct_variant, field<&Self::and_>("and", dflt),
                field<&Self::filters>("filters", dflt));
ZEM_JSON_RECORD(d::Top10FilterSpec, "FilterSpec::Top10", struct_variant, field<&Self::top>("top", dflt),
                field<&Self::percent>("percent", dflt), field<&Self::val>("val"),
                field<&Self::filter_val>("filter_val", dflt));
ZEM_JSON_RECORD(d::DynamicFilterSpec, "FilterSpec::Dynamic", struct_variant, field<&Self::kind>("kind"),
                field<&Self::val>("val", dflt), field<&Self::max_val>("max_val", dflt),
                field<&Self::val_iso>("val_iso", dflt), field<&Self::max_val_iso>("max_val_iso", dflt));
ZEM_JSON_RECORD(d::ColorFilterSpec, "FilterSpec::Color", struct_variant, field<&Self::dxf_id>("dxf_id", dflt),
                field<&Self::cell_color>("cell_color", dflt));
ZEM_JSON_RECORD(d::IconFilterSpec, "FilterSpec::Icon", struct_variant, field<&Self::icon_set>("icon_set"),
                field<&Self::icon_id>("icon_id", dflt));
ZEM_JSON_INTERNAL_UNION(d::FilterSpec, "FilterSpec", "type", fields("values"), fields("custom"), fields("top10"),
                        fields("dynamic"), fields("color"), fields("icon"));

// A shown button is the default and is not written.
ZEM_JSON_RECORD(d::FilterColumnSpec, "FilterColumnSpec", field<&Self::colId>("colId"),
                field<&Self::hiddenButton>("hiddenButton", dflt), field<&Self::showButton>("showButton", dflt, only_false),
                field<&Self::filter>("filter"));
