#include "domain-types/src/sort_fill_records_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(SortDirection, "SortDirection", {SortDirection::asc, "asc"}, {SortDirection::desc, "desc"});
ZEM_JSON_UNIT_ENUM(SortBy, "SortBy", {SortBy::value, "value"}, {SortBy::color, "color"}, {SortBy::icon, "icon"});

ZEM_JSON_RECORD(BridgeSortCriterion, "BridgeSortCriterion", field<&Self::column>("column"),
                field<&Self::direction>("direction"), field<&Self::sortBy>("sortBy"),
                field<&Self::caseSensitive>("caseSensitive"));
ZEM_JSON_RECORD(BridgeFillRangeSpec, "BridgeFillRangeSpec", field<&Self::startRow>("startRow"),
                field<&Self::startCol>("startCol"), field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));
ZEM_JSON_RECORD(Variable, "Variable", field<&Self::cell_id, zem::json::UuidCodec<zem::cell::CellId>>("cell_id"),
                field<&Self::initial_value>("initial_value"), field<&Self::lower_bound>("lower_bound"),
                field<&Self::upper_bound>("upper_bound"));

std::expected<std::vector<BridgeSortCriterion>, zem::json::JsonError> zem::domain::sort_criteria_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::vector<BridgeSortCriterion>>(text);
}

std::expected<BridgeFillRangeSpec, zem::json::JsonError> zem::domain::fill_range_spec_from_json_text(
    std::string_view text) {
  return json::from_json_str<BridgeFillRangeSpec>(text);
}

std::expected<std::vector<Variable>, zem::json::JsonError> zem::domain::solver_variables_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::vector<Variable>>(text);
}
