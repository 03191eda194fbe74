#pragma once

// The JSON forms of the sign check's options (read) and report (written
// compact, keys in field order).

#include <expected>
#include <string>
#include <string_view>

#include "domain-types/src/sign_check.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::SignCheckOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::SignNeighbor);
ZEM_JSON_OBJECT_CODEC(zem::domain::SignAnomaly);
ZEM_JSON_OBJECT_CODEC(zem::domain::SignCheckReport);

namespace zem::domain {

std::expected<SignCheckOptions, json::JsonError> read_sign_check_options(std::string_view text);
std::string serialize_sign_check_report(const SignCheckReport& report);

}  // namespace zem::domain
