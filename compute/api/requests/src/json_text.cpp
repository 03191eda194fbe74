#include "compute/api/requests/src/json_text.hpp"

#include <charconv>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/string_escape.hpp"

namespace zem::requests {
namespace {

std::string_view type_name(value::CellValue::Kind kind) {
  using Kind = value::CellValue::Kind;
  switch (kind) {
    case Kind::Number: return "number";
    case Kind::Text: return "text";
    case Kind::Boolean: return "boolean";
    case Kind::Error: return "error";
    case Kind::Null: return "null";
    case Kind::Array: return "array";
  }
  return "null";
}

}  // namespace

void append_key(std::string& out, std::string_view key) {
  out.push_back('"');
  out.append(key);
  out.append("\":");
}

void append_text(std::string& out, std::string_view text) { append_quoted(out, text); }

void append_uint(std::string& out, std::uint64_t n) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void append_position(std::string& out, std::uint32_t row, std::uint32_t col) {
  append_key(out, "row");
  append_uint(out, row);
  out.push_back(',');
  append_key(out, "col");
  append_uint(out, col);
}

void append_id(std::string& out, cell::u128 id) {
  out.push_back('"');
  out.append(doc::id_hex(id).view());
  out.push_back('"');
}

void append_typed_value(std::string& out, const value::CellValue& value) {
  out.push_back('{');
  append_key(out, "type");
  append_text(out, type_name(value.kind()));
  if (const double* number = value.as_number()) {
    out.push_back(',');
    append_key(out, "value");
    num::append_json_double(out, *number);
  } else if (const value::SharedText* text = value.as_text()) {
    out.push_back(',');
    append_key(out, "value");
    append_text(out, **text);
  } else if (const bool* flag = value.as_boolean()) {
    out.push_back(',');
    append_key(out, "value");
    out.append(*flag ? "true" : "false");
  } else if (const value::ErrorValue* error = value.as_error()) {
    out.push_back(',');
    append_key(out, "value");
    append_text(out, value::error_kind_literal(error->kind));
  }
  out.push_back('}');
}

}  // namespace zem::requests
