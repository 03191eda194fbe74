#pragma once

// The JSON form of query and settings records: compact, absent optional
// members written as null unless a record says otherwise.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "domain-types/src/binding_records_json.hpp"
#include "domain-types/src/calculation_settings.hpp"
#include "domain-types/src/query_records.hpp"
#include "domain-types/src/sign_check_json.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellPosition);
ZEM_JSON_OBJECT_CODEC(zem::domain::FindResult);
ZEM_JSON_OBJECT_CODEC(zem::domain::DataBinding);
ZEM_JSON_OBJECT_CODEC(zem::domain::ObjectBounds);
ZEM_JSON_OBJECT_CODEC(zem::domain::WorkbookProtectionOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::MergedRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangeQueryCell);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangeQueryResult);

namespace zem::domain {

std::expected<CalculationSettings, json::JsonError> deserialize_calculation_settings(std::string_view text);

// null gives no options.
std::expected<std::optional<WorkbookProtectionOptions>, json::JsonError> workbook_protection_options_from_json_text(
    std::string_view text);

}  // namespace zem::domain
