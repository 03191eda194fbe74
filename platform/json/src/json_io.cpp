#include "platform/json/src/json_io.hpp"

namespace zem::json {
namespace {

std::expected<JsonValue, JsonError> parse(std::string_view text, TextIn::Repeats repeats) {
  TextIn in(text);
  JsonValue value;
  if (!in.capture(value, repeats) || !in.finish()) return std::unexpected(in.take_error());
  return value;
}

}  // namespace

std::expected<JsonValue, JsonError> parse_json_value(std::string_view text) { return parse(text, TextIn::Repeats::merge); }

std::expected<JsonValue, JsonError> parse_json_content(std::string_view text) { return parse(text, TextIn::Repeats::keep); }

}  // namespace zem::json
