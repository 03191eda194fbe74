#pragma once

#include <expected>
#include <string_view>

#include "domain-types/src/pivot_location.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::OutputLocation);

namespace zem::domain {

std::expected<OutputLocation, json::JsonError> deserialize_output_location(std::string_view text);
std::expected<OutputLocation, json::JsonError> output_location_from_json_value(json::JsonValue value);

}  // namespace zem::domain
