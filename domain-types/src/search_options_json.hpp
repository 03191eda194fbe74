#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "domain-types/src/search_options.hpp"
#include "domain-types/src/sort_fill_records_json.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::FindInRangeOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::RegexSearchOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::FilterSortState);

namespace zem::domain {

std::expected<FindInRangeOptions, json::JsonError> deserialize_find_in_range_options(std::string_view text);
std::expected<RegexSearchOptions, json::JsonError> regex_search_options_from_json_text(std::string_view text);

std::expected<FilterSortState, json::JsonError> filter_sort_state_from_json_text(std::string_view text);
// null for no sort state.
void serialize_sort_spec(const std::optional<FilterSortState>& state, std::string& out);

}  // namespace zem::domain
