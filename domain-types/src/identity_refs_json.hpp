#pragma once

// A formula cell's list of identity references as JSON text: the "refs" array
// of an identity formula's JSON form on its own ("[]" when empty).

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "domain-types/src/identity_formula_json.hpp"
#include "platform/json/src/json_error.hpp"

namespace zem::domain {

// A whole JSON text; whitespace may surround the list.
std::expected<std::vector<parser::IdentityFormulaRef>, json::JsonError> identity_refs_from_str(std::string_view text);

std::expected<std::string, json::JsonError> identity_refs_to_json(const std::vector<parser::IdentityFormulaRef>& refs);

}  // namespace zem::domain
