#include "domain-types/src/search_options_json.hpp"

#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(FindInRangeOptions, "FindInRangeOptions", field<&Self::text>("text"),
                field<&Self::caseSensitive>("caseSensitive", dflt), field<&Self::wholeCell>("wholeCell", dflt));
ZEM_JSON_RECORD(RegexSearchOptions, "RegexSearchOptions", field<&Self::patterns>("patterns"),
                field<&Self::caseSensitive>("caseSensitive", dflt), field<&Self::wholeCell>("wholeCell", dflt),
                field<&Self::includeFormulas>("includeFormulas", dflt), field<&Self::startRow>("startRow", dflt),
                field<&Self::startCol>("startCol", dflt), field<&Self::endRow>("endRow", dflt),
                field<&Self::endCol>("endCol", dflt));
ZEM_JSON_RECORD(FilterSortState, "FilterSortState", field<&Self::columnCellId>("columnCellId"),
                field<&Self::order>("order"), field<&Self::sortBy>("sortBy"));

std::expected<FindInRangeOptions, zem::json::JsonError> zem::domain::deserialize_find_in_range_options(
    std::string_view text) {
  return json::from_json_str<FindInRangeOptions>(text);
}

std::expected<RegexSearchOptions, zem::json::JsonError> zem::domain::regex_search_options_from_json_text(
    std::string_view text) {
  return json::from_json_str<RegexSearchOptions>(text);
}

std::expected<FilterSortState, zem::json::JsonError> zem::domain::filter_sort_state_from_json_text(
    std::string_view text) {
  return json::from_json_str<FilterSortState>(text);
}

void zem::domain::serialize_sort_spec(const std::optional<FilterSortState>& state, std::string& out) {
  // Every member has a written form, so writing cannot fail.
  if (auto written = json::append_json(out, state); !written) fatal(written.error().display());
}
