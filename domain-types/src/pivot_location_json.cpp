#include "domain-types/src/pivot_location_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(OutputLocation, "OutputLocation", field<&Self::row>("row"), field<&Self::col>("col"));

std::expected<OutputLocation, zem::json::JsonError> zem::domain::deserialize_output_location(std::string_view text) {
  return json::from_json_str<OutputLocation>(text);
}

std::expected<OutputLocation, zem::json::JsonError> zem::domain::output_location_from_json_value(
    json::JsonValue value) {
  return json::from_json_value<OutputLocation>(std::move(value));
}
