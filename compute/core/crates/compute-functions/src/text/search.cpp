// FIND, SEARCH, REPLACE and SUBSTITUTE, and their byte-named twins, which count
// characters as well.

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/text/chars.hpp"
#include "compute/core/crates/compute-stats/src/wildcard.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

std::string n(double x) { return message_number(x); }

// The start position argument (absent: 1), checked against 1 and truncated.
template <class Fail>
std::expected<std::uint64_t, CellValue> start_arg(Args args, std::size_t i, Fail fail) {
  if (i >= args.size()) return 1;
  auto x = coerce_number_arg(args, i);
  if (!x) return std::unexpected(x.error());
  if (*x < 1) return std::unexpected(fail(*x));
  return to_count(*x);
}

// Characters before the first occurrence of `needle` in `hay`, or none.
std::optional<std::uint64_t> find_chars(std::string_view hay, std::string_view needle) {
  const std::size_t at = hay.find(needle);
  if (at == std::string_view::npos) return std::nullopt;
  return char_count(hay.substr(0, at));
}

CellValue find_body(Args args) {
  if (const CellValue* e = first_error(args.first(2))) return *e;
  auto find_arg = coerce_to_text(args, 0);
  if (!find_arg) return find_arg.error();
  const std::string& find = *find_arg;
  auto within_arg = coerce_to_text(args, 1);
  if (!within_arg) return within_arg.error();
  const std::string& within = *within_arg;
  auto start = start_arg(args, 2, [](double x) {
    return error_message(CellErrorKind::Value, "FIND: start_num must be >= 1, got {}", n(x));
  });
  if (!start) return start.error();
  const std::string_view rest = std::string_view(within).substr(char_offset(within, *start - 1));
  if (auto before = find_chars(rest, find)) return CellValue::number(double(*start - 1 + *before + 1));
  return error_message(CellErrorKind::Value, "FIND: '{}' not found in '{}'", find, within);
}

// The pattern followed by "*": matching it at a start means some piece
// beginning there matches the pattern. A lone trailing "~" stays literal.
std::u32string pattern_then_anything(std::u32string pattern) {
  bool literal_tilde_last = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool escapes = pattern[i] == U'~' && i + 1 < pattern.size() &&
                         (pattern[i + 1] == U'*' || pattern[i + 1] == U'?' || pattern[i + 1] == U'~');
    literal_tilde_last = pattern[i] == U'~' && !escapes;
    if (escapes) ++i;
  }
  if (literal_tilde_last) pattern.push_back(U'~');
  pattern.push_back(U'*');
  return pattern;
}

// The first start where a piece of the rest matches. Matching is leftmost
// and its later segments only need room, so once a match exists anywhere the
// first start whose leading segment fits is the answer: failing starts cost
// only that segment, and the whole search stays linear in the text per
// pattern character.
std::optional<std::uint64_t> wildcard_search(std::string_view find, std::string_view rest) {
  const std::u32string pattern = pattern_then_anything(unicode::code_points(find));
  const std::u32string chars = unicode::code_points(rest);
  const auto same = [](char32_t c) { return c; };
  if (!stats::CompiledWildcard(U"*" + pattern).matches(std::u32string_view(chars), same)) return std::nullopt;
  const stats::CompiledWildcard anchored(pattern);
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (anchored.matches(std::u32string_view(chars).substr(i), same)) return i;
  }
  return std::nullopt;
}

CellValue search_body(Args args) {
  if (const CellValue* e = first_error(args.first(2))) return *e;
  auto find_arg = coerce_to_text(args, 0);
  if (!find_arg) return find_arg.error();
  const std::string find = unicode::lower(*find_arg);
  auto within_arg = coerce_to_text(args, 1);
  if (!within_arg) return within_arg.error();
  const std::string& within = *within_arg;
  auto start = start_arg(args, 2, [](double x) {
    return error_message(CellErrorKind::Value, "SEARCH: start_num must be >= 1, got {}", n(x));
  });
  if (!start) return start.error();
  const std::string lowered = unicode::lower(within);
  const std::string_view rest = std::string_view(lowered).substr(char_offset(lowered, *start - 1));
  const bool wild = find.find_first_of("*?") != std::string::npos;
  if (auto before = wild ? wildcard_search(find, rest) : find_chars(rest, find)) {
    return CellValue::number(double(*start - 1 + *before + 1));
  }
  return error_message(CellErrorKind::Value, "SEARCH: '{}' not found in '{}'", find, within);
}

CellValue replace_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto old_text_arg = coerce_to_text(args, 0);
  if (!old_text_arg) return old_text_arg.error();
  const std::string& old_text = *old_text_arg;
  auto start = coerce_number_arg(args, 1);
  if (!start) return start.error();
  if (*start < 1) return error_message(CellErrorKind::Value, "REPLACE: start_num must be >= 1, got {}", n(*start));
  auto count = coerce_number_arg(args, 2);
  if (!count) return count.error();
  if (*count < 0) return error_message(CellErrorKind::Value, "REPLACE: num_chars must be >= 0, got {}", n(*count));
  auto new_text_arg = coerce_to_text(args, 3);
  if (!new_text_arg) return new_text_arg.error();
  const std::string& new_text = *new_text_arg;
  const std::size_t keep = char_offset(old_text, to_count(*start) - 1);
  const std::string_view tail = std::string_view(old_text).substr(keep);
  std::string out = old_text.substr(0, keep);
  out += new_text;
  out += tail.substr(char_offset(tail, to_count(*count)));
  return CellValue::text(out);
}

CellValue substitute_body(Args args) {
  if (const CellValue* e = first_error(args.first(3))) return *e;
  auto text_arg = coerce_to_text(args, 0);
  if (!text_arg) return text_arg.error();
  const std::string& text = *text_arg;
  auto old_text_arg = coerce_to_text(args, 1);
  if (!old_text_arg) return old_text_arg.error();
  const std::string& old_text = *old_text_arg;
  auto new_text_arg = coerce_to_text(args, 2);
  if (!new_text_arg) return new_text_arg.error();
  const std::string& new_text = *new_text_arg;
  if (old_text.empty()) return CellValue::text(text);
  std::uint64_t instance = 0;  // 0: every occurrence
  if (args.size() > 3) {
    if (args[3].as_error()) return args[3];
    auto k = coerce_number_arg(args, 3);
    if (!k) return k.error();
    if (*k < 1) return error_message(CellErrorKind::Value, "SUBSTITUTE: instance_num must be >= 1, got {}", n(*k));
    instance = to_count(*k);
  }
  std::string out;
  std::size_t from = 0;
  std::uint64_t seen = 0;
  for (std::size_t at = text.find(old_text); at != std::string::npos; at = text.find(old_text, from)) {
    out.append(text, from, at - from);
    ++seen;
    out += instance == 0 || seen == instance ? new_text : old_text;
    from = at + old_text.size();
    if (seen == instance) break;
  }
  out.append(text, from);
  return CellValue::text(out);
}

constexpr FunctionBody kBodies[] = {
    {"FIND", find_body},       {"FINDB", find_body},       {"SEARCH", search_body},          {"SEARCHB", search_body},
    {"REPLACE", replace_body}, {"REPLACEB", replace_body}, {"SUBSTITUTE", substitute_body},
};

}  // namespace

std::span<const FunctionBody> text_search_bodies() { return kBodies; }

}  // namespace zem::fn
