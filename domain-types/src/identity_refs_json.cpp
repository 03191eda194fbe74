#include "domain-types/src/identity_refs_json.hpp"

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::domain {

std::expected<std::vector<parser::IdentityFormulaRef>, json::JsonError> identity_refs_from_str(std::string_view text) {
  return json::from_json_str<std::vector<parser::IdentityFormulaRef>>(text);
}

std::expected<std::string, json::JsonError> identity_refs_to_json(const std::vector<parser::IdentityFormulaRef>& refs) {
  return json::to_json_text(refs);
}

}  // namespace zem::domain
