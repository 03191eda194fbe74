#include "compute/api/dispatch/src/missing_fields.hpp"

#include "platform/json/src/json_io.hpp"

namespace zem::py {

std::string describe_missing_fields(std::string message, std::string_view text) {
  if (message.find("missing field") == std::string::npos) return message;
  auto value = json::parse_json_value(text);
  if (!value || value->kind() != json::JsonValue::Kind::object) return message;
  const auto& members = value->as_object();
  if (members.empty()) return message + ". No fields were provided";
  message += ". Provided fields: [";
  bool first = true;
  for (const auto& member : members) {
    if (!first) message += ", ";
    message += member.key;
    first = false;
  }
  message += ']';
  return message;
}

}  // namespace zem::py
