#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "domain-types/src/sort_fill_records.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_CODEC(zem::domain::SortDirection);
ZEM_JSON_CODEC(zem::domain::SortBy);
ZEM_JSON_OBJECT_CODEC(zem::domain::BridgeSortCriterion);
ZEM_JSON_OBJECT_CODEC(zem::domain::BridgeFillRangeSpec);
ZEM_JSON_OBJECT_CODEC(zem::domain::Variable);

namespace zem::domain {

std::expected<std::vector<BridgeSortCriterion>, json::JsonError> sort_criteria_from_json_text(std::string_view text);
std::expected<BridgeFillRangeSpec, json::JsonError> fill_range_spec_from_json_text(std::string_view text);
std::expected<std::vector<Variable>, json::JsonError> solver_variables_from_json_text(std::string_view text);

}  // namespace zem::domain
