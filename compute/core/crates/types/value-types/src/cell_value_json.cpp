#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"

#include <cmath>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/string_escape.hpp"
#include "platform/json/src/codecs.hpp"

namespace zem::value {
namespace {

using json::JsonValue;
using json::Number;
using json::TextIn;
using json::TreeIn;

constexpr std::string_view any_value = "a JSON primitive, array, or error object";

// Negative zero is kept as zero; what is not finite is the error Num.
CellValue number_value(double x) {
  if (!std::isfinite(x)) return CellValue::error(CellErrorKind::Num);
  return CellValue::number(x == 0 ? 0.0 : x);
}

double number_of(const Number& number) {
  switch (number.kind) {
    case Number::Kind::u64:
      return double(number.u);
    case Number::Kind::i64:
      return double(number.i);
    case Number::Kind::f64:
      break;
  }
  return number.f;
}

// Rows of unequal length are padded with Null to the longest.
CellValue array_of_rows(std::vector<std::vector<CellValue>> rows) {
  std::size_t cols = 0;
  for (const auto& row : rows) cols = std::max(cols, row.size());
  if (cols == 0) return CellValue::array({}, 0);
  std::vector<CellValue> data;
  data.reserve(rows.size() * cols);
  for (auto& row : rows) {
    for (auto& element : row) data.push_back(std::move(element));
    data.resize(data.size() + (cols - row.size()));
  }
  return CellValue::array(std::move(data), cols);
}

// Only "type", "value" and "message" count; the last occurrence of each wins.
struct ErrorFields {
  std::optional<std::string> type;
  std::optional<std::string> name;
  std::optional<std::string> message;

  std::optional<std::string>* slot(std::string_view key) {
    if (key == "type") return &type;
    if (key == "value") return &name;
    if (key == "message") return &message;
    return nullptr;
  }

  CellValue value() const {
    CellErrorKind kind = CellErrorKind::Calc;
    if (type == "error") {
      if (auto named = error_kind_from_name(name.value_or(""))) kind = *named;
    }
    if (message) return CellValue::error(kind, *message);
    return CellValue::error(kind);
  }
};

bool read_text(TextIn& in, CellValue& value);

bool read_rows(TextIn& in, CellValue& value) {
  if (!in.enter()) return false;
  std::vector<std::vector<CellValue>> rows;
  TextIn::Sequence row_sequence;
  for (;;) {
    const TextIn::Step step = in.next_element(row_sequence);
    if (step == TextIn::Step::error) return false;
    if (step == TextIn::Step::end) break;
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '[') return in.fail_invalid_type("a sequence");
    if (!in.enter()) return false;
    auto& row = rows.emplace_back();
    TextIn::Sequence elements;
    for (;;) {
      const TextIn::Step element = in.next_element(elements);
      if (element == TextIn::Step::error) return false;
      if (element == TextIn::Step::end) break;
      if (!read_text(in, row.emplace_back())) return false;
    }
  }
  value = array_of_rows(std::move(rows));
  return true;
}

bool read_error_object(TextIn& in, CellValue& value) {
  if (!in.enter()) return false;
  ErrorFields fields;
  TextIn::Sequence members;
  std::string_view key;
  for (;;) {
    const TextIn::Step step = in.next_member(members, key);
    if (step == TextIn::Step::error) return false;
    if (step == TextIn::Step::end) break;
    auto* slot = fields.slot(key);
    if (!slot) {
      if (!in.skip_value()) return false;
      continue;
    }
    std::string text;
    if (!json::Codec<std::string>::read(in, text)) return false;
    *slot = std::move(text);
  }
  value = fields.value();
  return true;
}

bool read_text(TextIn& in, CellValue& value) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c == 'n') {
    value = CellValue::null();
    return in.read_null();
  }
  if (c == 't' || c == 'f') {
    bool b = false;
    if (!in.read_bool(b)) return false;
    value = CellValue::boolean(b);
    return true;
  }
  if (c == '"') {
    std::string_view text;
    if (!in.read_string(text)) return false;
    value = CellValue::text(text);
    return true;
  }
  if (json::is_number_start(c)) {
    Number number;
    if (!in.read_number(number)) return false;
    value = number_value(number_of(number));
    return true;
  }
  if (c == '[') return read_rows(in, value);
  if (c == '{') return read_error_object(in, value);
  return in.fail_invalid_type(any_value);
}

bool read_tree(const TreeIn& in, CellValue& value) {
  JsonValue& node = *in.node;
  switch (node.kind()) {
    case JsonValue::Kind::null:
      value = CellValue::null();
      return true;
    case JsonValue::Kind::boolean:
      value = CellValue::boolean(node.as_bool());
      return true;
    case JsonValue::Kind::u64:
    case JsonValue::Kind::i64:
    case JsonValue::Kind::f64: {
      Number number;
      json::tree_number(node, number);
      value = number_value(number_of(number));
      return true;
    }
    case JsonValue::Kind::string:
      value = CellValue::text(node.as_string());
      return true;
    case JsonValue::Kind::array: {
      std::vector<std::vector<CellValue>> rows;
      for (JsonValue& row_node : node.as_array()) {
        const TreeIn row_in = in.at(row_node);
        if (row_node.kind() != JsonValue::Kind::array) return row_in.fail_invalid_type("a sequence");
        auto& row = rows.emplace_back();
        for (JsonValue& element : row_node.as_array()) {
          if (!read_tree(in.at(element), row.emplace_back())) return false;
        }
      }
      value = array_of_rows(std::move(rows));
      return true;
    }
    case JsonValue::Kind::object: {
      ErrorFields fields;
      for (json::JsonMember& member : node.as_object()) {
        auto* slot = fields.slot(member.key);
        if (!slot) continue;
        if (member.value.kind() != JsonValue::Kind::string) return in.at(member.value).fail_invalid_type("a string");
        *slot = std::move(member.value.as_string());
      }
      value = fields.value();
      return true;
    }
  }
  return in.fail_invalid_type(any_value);
}

void write_text(std::string& out, const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Number:
      num::append_json_double(out, *value.as_number());
      return;
    case CellValue::Kind::Text:
      append_quoted(out, **value.as_text());
      return;
    case CellValue::Kind::Boolean:
      out += *value.as_boolean() ? "true" : "false";
      return;
    case CellValue::Kind::Null:
      out += "null";
      return;
    case CellValue::Kind::Error: {
      const ErrorValue& error = *value.as_error();
      out += R"({"type":"error","value":")";
      out += error_kind_name(error.kind);
      out += '"';
      if (error.message) {
        out += R"(,"message":)";
        append_quoted(out, *error.message);
      }
      out += '}';
      return;
    }
    case CellValue::Kind::Array: {
      const CellArray& array = **value.as_array();
      out += '[';
      for (std::size_t r = 0; r < array.rows(); ++r) {
        if (r > 0) out += ',';
        out += '[';
        const auto row = array.row(r);
        for (std::size_t c = 0; c < row.size(); ++c) {
          if (c > 0) out += ',';
          write_text(out, row[c]);
        }
        out += ']';
      }
      out += ']';
      return;
    }
  }
}

JsonValue tree_of(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Number: {
      const double x = *value.as_number();
      return std::isfinite(x) ? JsonValue(x) : JsonValue();
    }
    case CellValue::Kind::Text:
      return JsonValue(std::string_view(**value.as_text()));
    case CellValue::Kind::Boolean:
      return JsonValue(*value.as_boolean());
    case CellValue::Kind::Null:
      return JsonValue();
    case CellValue::Kind::Error: {
      const ErrorValue& error = *value.as_error();
      JsonValue object{JsonValue::Object{}};
      object.insert_or_assign("type", JsonValue("error"));
      object.insert_or_assign("value", JsonValue(error_kind_name(error.kind)));
      if (error.message) object.insert_or_assign("message", JsonValue(std::string_view(*error.message)));
      return object;
    }
    case CellValue::Kind::Array: {
      const CellArray& array = **value.as_array();
      JsonValue::Array rows;
      rows.reserve(array.rows());
      for (std::size_t r = 0; r < array.rows(); ++r) {
        JsonValue::Array row;
        for (const CellValue& element : array.row(r)) row.push_back(tree_of(element));
        rows.emplace_back(std::move(row));
      }
      return JsonValue(std::move(rows));
    }
  }
  return JsonValue();
}

}  // namespace
}  // namespace zem::value

bool zem::json::Codec<zem::value::CellValue>::read(TextIn& in, zem::value::CellValue& value) {
  return zem::value::read_text(in, value);
}

bool zem::json::Codec<zem::value::CellValue>::read(const TreeIn& in, zem::value::CellValue& value) {
  return zem::value::read_tree(in, value);
}

bool zem::json::Codec<zem::value::CellValue>::write(const TextOut& out, const zem::value::CellValue& value) {
  zem::value::write_text(*out.text, value);
  return true;
}

bool zem::json::Codec<zem::value::CellValue>::write(const ValueOut& out, const zem::value::CellValue& value) {
  *out.value = zem::value::tree_of(value);
  return true;
}
