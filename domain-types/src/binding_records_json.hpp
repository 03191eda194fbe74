#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "domain-types/src/binding_records.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::ColumnMapping);
ZEM_JSON_CODEC(zem::domain::DistributionType);
ZEM_JSON_OBJECT_CODEC(zem::domain::DistributionConfig);

namespace zem::domain {

// A binding's mapping list as its document map stores it.
std::expected<std::vector<ColumnMapping>, json::JsonError> stored_column_mappings_from_json_text(std::string_view text);

// A column schema's "distribution"; null gives none.
std::expected<std::optional<DistributionConfig>, json::JsonError> distribution_config_from_json_text(
    std::string_view text);

}  // namespace zem::domain
