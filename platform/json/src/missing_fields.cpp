#include "platform/json/src/missing_fields.hpp"

#include "platform/json/src/json_io.hpp"

namespace zem::json {

std::string describe_missing_fields(std::string message, std::string_view argument_text) {
  if (message.find("missing field") == std::string::npos) return message;
  auto value = parse_json_value(argument_text);
  if (!value || value->kind() != JsonValue::Kind::object) return message;
  const JsonValue::Object& members = value->as_object();
  if (members.empty()) return message + ". No fields were provided";
  message += ". Provided fields: [";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i) message += ", ";
    message += members[i].key;
  }
  message += ']';
  return message;
}

}  // namespace zem::json
