// CHAR, UNICHAR, CODE, UNICODE, VALUE and PHONETIC.

#include <array>
#include <cmath>

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/text/chars.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/text_codes.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

// Codes 128 to 255 of CHAR: Mac OS Roman, the revision with the euro sign.
constexpr std::array<char16_t, 128> kHighCodes = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

CellValue one_char(char32_t c) {
  std::string out;
  text::append_utf8(out, c);
  return CellValue::text(out);
}

// The code argument clamped to 0..2^32-1 and truncated; NaN 0.
std::expected<std::uint32_t, CellValue> code_arg(Args args) {
  auto x = coerce_number_arg(args, 0);
  if (!x) return std::unexpected(x.error());
  if (!(*x > 0)) return 0u;
  if (*x >= 4294967295.0) return 4294967295u;
  return std::uint32_t(*x);
}

CellValue char_body(Args args) {
  auto code = code_arg(args);
  if (!code) return code.error();
  if (*code < 1 || *code > 255) {
    return error_message(CellErrorKind::Value, "CHAR: code {} out of range, must be 1-255", *code);
  }
  return one_char(*code < 128 ? char32_t(*code) : char32_t(kHighCodes[*code - 128]));
}

CellValue unichar_body(Args args) {
  auto code = code_arg(args);
  if (!code) return code.error();
  if (*code < 1 || *code > 1114111) {
    return error_message(CellErrorKind::Value, "UNICHAR: code {} out of range, must be 1-1114111", *code);
  }
  if (*code >= 0xD800 && *code <= 0xDFFF) {
    return error_message(CellErrorKind::Value, "UNICHAR: code {} is in surrogate pair range (U+D800-U+DFFF)", *code);
  }
  return one_char(char32_t(*code));
}

template <const char* Name>
CellValue first_code(Args args) {
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  if (text->empty()) return error_message(CellErrorKind::Value, "{}: text must not be empty", Name);
  const std::string_view first = std::string_view(*text).substr(0, char_offset(*text, 1));
  return CellValue::number(double(unicode::code_points(first).front()));
}

constexpr char kCode[] = "CODE";
constexpr char kUnicode[] = "UNICODE";

// Removes every currency sign and group separator VALUE tolerates.
std::string strip_symbols(std::string_view text) {
  static constexpr std::string_view kDropped[] = {"%", "\u00A5", "\u00A3", "\u20AC", "$", ","};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool dropped = false;
    for (std::string_view d : kDropped) {
      if (text.substr(i).starts_with(d)) {
        i += d.size();
        dropped = true;
        break;
      }
    }
    if (!dropped) out.push_back(text[i++]);
  }
  return out;
}

CellValue value_body(Args args) {
  const CellValue& v = args[0];
  if (const double* x = v.as_number()) return CellValue::number(*x);
  if (const bool* b = v.as_boolean()) return CellValue::number(*b ? 1 : 0);
  if (v.as_error()) return v;
  if (!v.as_text()) return error_message(CellErrorKind::Value, "VALUE: argument must be text");
  const std::string_view trimmed = value::trim_unicode_space(**v.as_text());
  if (trimmed.empty()) return error_message(CellErrorKind::Value, "VALUE: cannot convert empty string to a number");
  std::string_view body = trimmed;
  const bool negated = body.size() >= 2 && body.front() == '(' && body.back() == ')';
  if (negated) body = body.substr(1, body.size() - 2);
  const bool percent = body.find('%') != std::string_view::npos;
  const std::string stripped = strip_symbols(body);
  if (std::optional<double> x = num::parse_standard(value::trim_unicode_space(stripped))) {
    double r = percent ? *x / 100 : *x;
    if (!std::isfinite(r)) return CellValue::error(CellErrorKind::Num);
    return finish_number(negated ? -r : r);
  }
  if (std::optional<double> serial = value::parse_date_text(trimmed)) return finish_number(*serial);
  if (auto fraction = value::parse_time_text(trimmed)) return finish_number(*fraction);
  return error_message(CellErrorKind::Value, "VALUE: cannot convert '{}' to a number", trimmed);
}

CellValue phonetic_body(Args args) {
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  return CellValue::text(*text);
}

constexpr FunctionBody kBodies[] = {
    {"CHAR", char_body},           {"UNICHAR", unichar_body}, {"CODE", first_code<kCode>},
    {"UNICODE", first_code<kUnicode>}, {"VALUE", value_body},     {"PHONETIC", phonetic_body},
};

}  // namespace

std::span<const FunctionBody> text_conversion_bodies() { return kBodies; }

}  // namespace zem::fn
