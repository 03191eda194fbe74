// LEFT, RIGHT, MID, LEN (and their byte-named twins, which count characters as
// well), EXACT, T, and the mappings TRIM, CLEAN, LOWER, UPPER and PROPER.

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/text/chars.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "platform/base/src/text_codes.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

// The count argument at i (absent: 1), refused below 0 with NAME's message.
template <const char* Name>
std::expected<std::uint64_t, CellValue> count_arg(Args args, std::size_t i) {
  if (i >= args.size()) return 1;
  auto x = coerce_number_arg(args, i);
  if (!x) return std::unexpected(x.error());
  if (*x < 0) {
    return std::unexpected(error_message(CellErrorKind::Value, "{}: num_chars must be >= 0, got {}", Name,
                                         message_number(*x)));
  }
  return to_count(*x);
}

constexpr char kLeft[] = "LEFT";
constexpr char kRight[] = "RIGHT";
constexpr char kMid[] = "MID";

template <const char* Name, bool FromEnd>
CellValue side_body(Args args) {
  if (args[0].as_error()) return args[0];
  auto count = count_arg<Name>(args, 1);
  if (!count) return count.error();
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  const std::size_t n = char_count(*text);
  const std::uint64_t take = std::min<std::uint64_t>(*count, n);
  return CellValue::text(FromEnd ? char_slice(*text, n - take, take) : char_slice(*text, 0, take));
}

CellValue mid_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto start = coerce_number_arg(args, 1);
  if (!start) return start.error();
  if (*start < 1) {
    return error_message(CellErrorKind::Value, "MID: start_num must be >= 1, got {}", message_number(*start));
  }
  auto count = count_arg<kMid>(args, 2);
  if (!count) return count.error();
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  return CellValue::text(char_slice(*text, to_count(*start) - 1, *count));
}

CellValue len_body(Args args) {
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  return CellValue::number(double(char_count(*text)));
}

CellValue exact_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto a = coerce_to_text(args, 0);
  if (!a) return a.error();
  auto b = coerce_to_text(args, 1);
  if (!b) return b.error();
  return CellValue::boolean(*a == *b);
}

CellValue t_body(Args args) {
  if (args[0].as_text() || args[0].as_error()) return args[0];
  return CellValue::text("");
}

std::string trim_spaces(std::string_view text) {
  std::string out;
  bool after_space = true;
  for (char c : text) {
    if (c != ' ' || !after_space) out.push_back(c);
    after_space = c == ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string drop_controls(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
  }
  return out;
}

std::string proper_case(std::string_view text) {
  std::u32string mapped;
  bool after_letter = false;
  for (char32_t c : unicode::code_points(text)) {
    const bool letter = unicode::is_alphabetic(c);
    if (!letter) {
      mapped.push_back(c);
    } else if (after_letter) {
      unicode::append_char_lower(mapped, c);
    } else {
      unicode::append_char_upper(mapped, c);
    }
    after_letter = letter;
  }
  std::string out;
  for (char32_t c : mapped) text::append_utf8(out, c);
  return out;
}

// Applies a text mapping to one value, or to each element of an array.
template <std::string (*Map)(std::string_view)>
CellValue map_body(Args args) {
  const auto one = [](const CellValue& v) {
    if (v.as_error()) return v;
    auto text = value::to_text(v);
    if (!text) return CellValue::error(text.error());
    return CellValue::text(Map(*text));
  };
  if (const auto* array = args[0].as_array()) {
    std::vector<CellValue> out;
    out.reserve((*array)->data().size());
    for (const CellValue& v : (*array)->data()) out.push_back(one(v));
    return CellValue::array(std::move(out), (*array)->cols());
  }
  return one(args[0]);
}

constexpr FunctionBody kBodies[] = {
    {"LEFT", side_body<kLeft, false>},
    {"LEFTB", side_body<kLeft, false>},
    {"RIGHT", side_body<kRight, true>},
    {"RIGHTB", side_body<kRight, true>},
    {"MID", mid_body},
    {"MIDB", mid_body},
    {"LEN", len_body},
    {"LENB", len_body},
    {"EXACT", exact_body},
    {"T", t_body},
    {"TRIM", map_body<trim_spaces>},
    {"CLEAN", map_body<drop_controls>},
    {"LOWER", map_body<unicode::lower>},
    {"UPPER", map_body<unicode::upper>},
    {"PROPER", map_body<proper_case>},
};

}  // namespace

std::span<const FunctionBody> text_extraction_bodies() { return kBodies; }

}  // namespace zem::fn
