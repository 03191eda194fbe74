#include "domain-types/src/binding_records_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(ColumnMapping, "ColumnMapping", field<&Self::columnIndex>("columnIndex"),
                field<&Self::dataPath>("dataPath"), field<&Self::headerText>("headerText", null_absent));

ZEM_JSON_UNIT_ENUM(DistributionType, "DistributionType", {DistributionType::normal, "normal"},
                   {DistributionType::uniform, "uniform"}, {DistributionType::triangular, "triangular"},
                   {DistributionType::lognormal, "lognormal"}, {DistributionType::beta, "beta"},
                   {DistributionType::exponential, "exponential"});

ZEM_JSON_RECORD(DistributionConfig, "DistributionConfig", field<&Self::type>("type"), field<&Self::params>("params"));

std::expected<std::vector<ColumnMapping>, zem::json::JsonError> zem::domain::stored_column_mappings_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::vector<ColumnMapping>>(text);
}

std::expected<std::optional<DistributionConfig>, zem::json::JsonError> zem::domain::distribution_config_from_json_text(
    std::string_view text) {
  return json::from_json_str<std::optional<DistributionConfig>>(text);
}
