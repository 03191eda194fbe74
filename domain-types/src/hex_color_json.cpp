#include "domain-types/src/hex_color_json.hpp"

#include <fmt/format.h>

#include "platform/json/src/codecs.hpp"

std::string zem::domain::hex_color_text(HexColor color) {
  if (color.alpha == 255) return fmt::format("#{:02x}{:02x}{:02x}", color.red, color.green, color.blue);
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.alpha, color.red, color.green, color.blue);
}

namespace {

std::string refusal(std::string_view text, const zem::value::HexColorError& error) {
  return fmt::format("invalid color: {}: {}", text, error.display_text());
}

}  // namespace

bool zem::json::Codec<zem::domain::HexColor>::read(TextIn& in, domain::HexColor& value) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c != '"') return in.fail_invalid_type("a string");
  std::string_view text;
  if (!in.read_string(text)) return false;
  auto color = value::parse_hex_color(text);
  if (!color) return in.fail_after(refusal(text, color.error()));
  value = *color;
  return true;
}

bool zem::json::Codec<zem::domain::HexColor>::read(const TreeIn& in, domain::HexColor& value) {
  if (in.node->kind() != JsonValue::Kind::string) return in.fail_invalid_type("a string");
  auto color = value::parse_hex_color(in.node->as_string());
  if (!color) return in.fail(refusal(in.node->as_string(), color.error()));
  value = *color;
  return true;
}

bool zem::json::Codec<zem::domain::HexColor>::write(const TextOut& out, const domain::HexColor& value) {
  return Codec<std::string>::write(out, domain::hex_color_text(value));
}

bool zem::json::Codec<zem::domain::HexColor>::write(const ValueOut& out, const domain::HexColor& value) {
  *out.value = JsonValue(domain::hex_color_text(value));
  return true;
}
