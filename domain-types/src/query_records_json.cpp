#include "domain-types/src/query_records_json.hpp"

#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "domain-types/src/snapshot_records_json.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(CellPosition, "CellPosition", field<&Self::sheetId>("sheetId"), field<&Self::sheetName>("sheetName"),
                field<&Self::row>("row"), field<&Self::col>("col"));
ZEM_JSON_RECORD(FindResult, "FindResult", field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::address>("address"), field<&Self::value>("value"));
ZEM_JSON_RECORD(DataBinding, "DataBinding", absent_null, field<&Self::id>("id"), field<&Self::sheetId>("sheetId"),
                field<&Self::connectionId>("connectionId"), field<&Self::columnMappings>("columnMappings"),
                field<&Self::autoGenerateRows>("autoGenerateRows"), field<&Self::headerRow>("headerRow"),
                field<&Self::dataStartRow>("dataStartRow"),
                field<&Self::preserveHeaderFormatting>("preserveHeaderFormatting"),
                field<&Self::lastRefresh>("lastRefresh"), field<&Self::lastRowCount>("lastRowCount"));
ZEM_JSON_RECORD(ObjectBounds, "ObjectBounds", field<&Self::x>("x"), field<&Self::y>("y"),
                field<&Self::width>("width"), field<&Self::height>("height"), field<&Self::rotation>("rotation"));
ZEM_JSON_RECORD(WorkbookProtectionOptions, "WorkbookProtectionOptions",
                field<&Self::structure>("structure", dflt));
ZEM_JSON_RECORD(MergedRange, "MergedRange", field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));
ZEM_JSON_RECORD(RangeQueryCell, "RangeQueryCell", field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::cellId>("cellId"), field<&Self::value>("value"), field<&Self::formula>("formula"),
                field<&Self::formatted>("formatted"), field<&Self::format>("format"),
                field<&Self::hyperlinkUrl>("hyperlinkUrl"));
ZEM_JSON_RECORD(RangeQueryResult, "RangeQueryResult", field<&Self::cells>("cells"), field<&Self::merges>("merges"));

std::expected<CalculationSettings, zem::json::JsonError> zem::domain::deserialize_calculation_settings(
    std::string_view text) {
  return json::from_json_str<CalculationSettings>(text);
}

std::expected<std::optional<WorkbookProtectionOptions>, zem::json::JsonError>
zem::domain::workbook_protection_options_from_json_text(std::string_view text) {
  return json::from_json_str<std::optional<WorkbookProtectionOptions>>(text);
}
