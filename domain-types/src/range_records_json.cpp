#include "domain-types/src/range_records_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/uuid_codec.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(CellIdRange, "CellIdRange", field<&Self::topLeftCellId>("topLeftCellId"),
                field<&Self::bottomRightCellId>("bottomRightCellId"));
ZEM_JSON_RECORD(RangePosRaw, "RangePosRaw", field<&Self::sheet, zem::json::UuidCodec<zem::cell::SheetId>>("sheet"),
                field<&Self::start_row>("start_row"), field<&Self::start_col>("start_col"),
                field<&Self::end_row>("end_row"), field<&Self::end_col>("end_col"));
