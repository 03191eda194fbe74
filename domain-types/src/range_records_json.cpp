#include "domain-types/src/range_records_json.hpp"

#include "domain-types/src/workbook_snapshot_json.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/uuid_codec.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(CellIdRange, "CellIdRange", field<&Self::topLeftCellId>("topLeftCellId"),
                field<&Self::bottomRightCellId>("bottomRightCellId"));
ZEM_JSON_RECORD(RangePosRaw, "RangePosRaw", field<&Self::sheet, zem::json::UuidCodec<zem::cell::SheetId>>("sheet"),
                field<&Self::start_row>("start_row"), field<&Self::start_col>("start_col"),
                field<&Self::end_row>("end_row"), field<&Self::end_col>("end_col"));

std::expected<std::vector<CellData>, zem::json::JsonError> zem::domain::cell_data_list_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::vector<CellData>>(text);
}

std::expected<std::optional<std::vector<CellIdRange>>, zem::json::JsonError>
zem::domain::cell_id_ranges_from_json_text(std::string_view text) {
  return json::from_json_str<std::optional<std::vector<CellIdRange>>>(text);
}

std::expected<std::vector<RangePosRaw>, zem::json::JsonError> zem::domain::range_pos_list_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::vector<RangePosRaw>>(text);
}
