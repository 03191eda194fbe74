#include "domain-types/src/snapshot_records_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/uuid_codec.hpp"

using SheetIdCodec = zem::json::UuidCodec<zem::cell::SheetId>;

ZEM_JSON_RECORD(zem::domain::TableDef, "TableDef", field<&Self::name>("name"),
                field<&Self::sheet, SheetIdCodec>("sheet"), field<&Self::start_row>("start_row"),
                field<&Self::start_col>("start_col"), field<&Self::end_row>("end_row"),
                field<&Self::end_col>("end_col"), field<&Self::columns>("columns"),
                field<&Self::has_headers>("has_headers"), field<&Self::has_totals>("has_totals"));
