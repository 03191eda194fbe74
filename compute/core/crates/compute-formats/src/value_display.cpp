#include "compute/core/crates/compute-formats/src/value_display.hpp"

#include <algorithm>

#include "compute/core/crates/compute-formats/src/utf8.hpp"

namespace zem::formats {

void append_text_value(std::string& out, std::string_view text, const ParsedFormat& format) {
  const auto& sections = format.sections;
  if (sections.size() >= 4) return apply_text_section(out, sections[3], text);
  const bool placeholder =
      sections.size() == 1 && std::any_of(sections[0].tokens.begin(), sections[0].tokens.end(), [](const FormatToken& t) {
        return t.kind == TokenKind::TextPlaceholder;
      });
  if (placeholder) return apply_text_section(out, sections[0], text);
  out.append(text);
}

std::string format_text_value(std::string_view text, std::string_view code) {
  if (code.empty()) return std::string(text);
  std::string out;
  append_text_value(out, text, parse_format_code(code));
  return out;
}

DisplayLook append_formatted_value(std::string& out, const value::CellValue& value, const ParsedFormat& format,
                                   const LocaleInfo& culture) {
  using Kind = value::CellValue::Kind;
  switch (value.kind()) {
    case Kind::Number: return {append_number(out, *value.as_number(), format, culture), false};
    case Kind::Text: append_text_value(out, **value.as_text(), format); break;
    case Kind::Boolean: out.append(*value.as_boolean() ? "TRUE" : "FALSE"); break;
    case Kind::Error: out.append(value::error_kind_literal(value.as_error()->kind)); return {{}, true};
    case Kind::Null: break;
    case Kind::Array: out.append("{...}"); break;
  }
  return {};
}

FormattedValue format_value(const value::CellValue& value, const ParsedFormat& format, const LocaleInfo& culture) {
  FormattedValue result;
  const DisplayLook look = append_formatted_value(result.text, value, format, culture);
  result.colour = look.colour.colour;
  result.colour_index = look.colour.index;
  result.error = look.error;
  return result;
}

FormattedValue format_value(const value::CellValue& value, std::string_view code, const LocaleInfo& culture) {
  // Only numbers and texts read the code.
  const auto kind = value.kind();
  if (kind != value::CellValue::Kind::Number && kind != value::CellValue::Kind::Text) {
    static const ParsedFormat unread = parse_format_code("");
    return format_value(value, unread, culture);
  }
  return format_value(value, parse_format_code(code), culture);
}

std::string format_number_en_us(std::string_view code, double value) {
  return render_number_format(value, code, english_date_names()).text;
}

std::string group_thousands(std::string_view digits) {
  const std::size_t count = utf8_count(digits);
  std::string out;
  out.reserve(digits.size() + count / 3);
  std::size_t index = 0;
  for (std::size_t at = 0; at < digits.size(); ++index) {
    if (index > 0 && (count - index) % 3 == 0) out += ',';
    const std::size_t n = utf8_length_at(digits, at);
    out.append(digits.substr(at, n));
    at += n;
  }
  return out;
}

}  // namespace zem::formats
