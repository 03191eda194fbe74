#include "domain-types/src/sign_check_json.hpp"

#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

// A missing element of the array form counts as absent.
ZEM_JSON_RECORD(zem::domain::SignCheckOptions, "SignCheckOptions", field<&Self::axis>("axis", dflt),
                field<&Self::window>("window", dflt));

ZEM_JSON_RECORD(zem::domain::SignNeighbor, "SignNeighbor", field<&Self::cell>("cell"), field<&Self::value>("value"));

ZEM_JSON_RECORD(zem::domain::SignAnomaly, "SignAnomaly", field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::cell>("cell"), field<&Self::value>("value"),
                field<&Self::disagreement>("disagreement"), field<&Self::neighbors>("neighbors"));

ZEM_JSON_RECORD(zem::domain::SignCheckReport, "SignCheckReport", field<&Self::cellsChecked>("cellsChecked"),
                field<&Self::anomalies>("anomalies"));

std::expected<zem::domain::SignCheckOptions, zem::json::JsonError> zem::domain::read_sign_check_options(
    std::string_view text) {
  return json::from_json_str<SignCheckOptions>(text);
}

std::string zem::domain::serialize_sign_check_report(const SignCheckReport& report) {
  auto text = json::to_json_text(report);
  if (!text) fatal(text.error().display());
  return std::move(*text);
}
