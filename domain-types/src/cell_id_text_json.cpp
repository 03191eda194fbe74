#include "domain-types/src/cell_id_text_json.hpp"

#include "platform/json/src/codecs.hpp"

namespace zem::json {

using domain::CellIdText;

bool Codec<CellIdText>::read(TextIn& in, CellIdText& value) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c != '"') return in.fail_invalid_type("a string");
  std::string_view text;
  if (!in.read_string(text)) return false;
  value = CellIdText(text);
  return true;
}

bool Codec<CellIdText>::read(const TreeIn& in, CellIdText& value) {
  if (in.node->kind() != JsonValue::Kind::string) return in.fail_invalid_type("a string");
  value = CellIdText(in.node->as_string());
  return true;
}

bool Codec<CellIdText>::write(const TextOut& out, const CellIdText& value) {
  append_quoted(*out.text, value.view());
  return true;
}

bool Codec<CellIdText>::write(const ValueOut& out, const CellIdText& value) {
  *out.value = JsonValue(value.view());
  return true;
}

}  // namespace zem::json
