#include "compute/core/crates/compute-parser/src/structured_ref_parsing.hpp"
#include "platform/base/src/ascii.hpp"

#include <array>

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/lexer.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::parser {
namespace {

using value::trim_unicode_space;
using Specifiers = std::vector<StructuredSpecifier>;

bool is_table_name(std::string_view name) {
  if (name.empty() || !is_name_start(name[0])) return false;
  for (char c : name.substr(1)) {
    if (!is_name_continuation(c)) return false;
  }
  return true;
}

bool doubled_at(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && (text[i] == '[' || text[i] == ']') && text[i + 1] == text[i];
}

// "#Headers" alone, or "#This Row" (which is its own specifier).
bool append_special(std::string_view item, Specifiers& out) {
  const auto special = parse_special_item(item);
  if (!special) return false;
  if (*special == SpecialItem::ThisRow) {
    out.emplace_back(structured_item::ThisRow{});
  } else {
    out.emplace_back(*special);
  }
  return true;
}

// Splits the list form at commas of depth 0; a lone "]" at depth 0 ends the list.
std::vector<std::string_view> split_list(std::string_view inner) {
  std::vector<std::string_view> parts;
  std::size_t part_start = 0;
  int depth = 0;
  std::size_t i = 0;
  for (; i < inner.size(); ++i) {
    if (doubled_at(inner, i)) {
      ++i;
      continue;
    }
    const char c = inner[i];
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) {
      parts.push_back(inner.substr(part_start, i - part_start));
      part_start = i + 1;
    }
  }
  if (i > part_start) parts.push_back(inner.substr(part_start, i - part_start));
  return parts;
}

// The first lone "]" of a part that begins with "[", unless a lone "[" comes first.
std::optional<std::size_t> closing_bracket(std::string_view part) {
  for (std::size_t i = 1; i < part.size(); ++i) {
    if (doubled_at(part, i)) {
      ++i;
      continue;
    }
    if (part[i] == '[') return std::nullopt;
    if (part[i] == ']') return i;
  }
  return std::nullopt;
}

// "[x]" whose inside holds no lone bracket.
bool is_simple_bracketed(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  const std::string_view inside = text.substr(1, text.size() - 2);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (doubled_at(inside, i)) {
      ++i;
      continue;
    }
    if (inside[i] == '[' || inside[i] == ']') return false;
  }
  return true;
}

bool append_single_item(std::string_view part, Specifiers& out) {
  if (part.back() != ']') return false;
  const std::string_view inside = trim_unicode_space(part.substr(1, part.size() - 2));
  if (inside.starts_with('@')) {
    out.emplace_back(structured_item::ThisRow{});
    const std::string_view rest = trim_unicode_space(inside.substr(1));
    if (!rest.empty()) out.emplace_back(structured_item::Column{unescape_column_name(rest)});
    return true;
  }
  if (inside.starts_with('#')) return append_special(inside, out);
  out.emplace_back(structured_item::Column{unescape_column_name(inside)});
  return true;
}

bool append_list_part(std::string_view part, Specifiers& out) {
  if (!part.starts_with('[') || part.size() == 1) return false;
  if (const auto close = closing_bracket(part)) {
    const std::string_view after = trim_unicode_space(part.substr(*close + 1));
    if (after.starts_with(':')) {
      const std::string_view second = trim_unicode_space(after.substr(1));
      if (is_simple_bracketed(second)) {
        out.emplace_back(structured_item::ColumnRange{
            unescape_column_name(trim_unicode_space(part.substr(1, *close - 1))),
            unescape_column_name(trim_unicode_space(second.substr(1, second.size() - 2)))});
        return true;
      }
    }
  }
  return append_single_item(part, out);
}

std::optional<Specifiers> parse_specifiers(std::string_view inner) {
  Specifiers out;
  if (inner.starts_with('#')) {
    if (!append_special(inner, out)) return std::nullopt;
    return out;
  }
  if (inner.starts_with('@')) {
    std::string_view rest = trim_unicode_space(inner.substr(1));
    out.emplace_back(structured_item::ThisRow{});
    if (rest.empty()) return out;
    if (rest.size() >= 2 && rest.front() == '[' && rest.back() == ']') rest = rest.substr(1, rest.size() - 2);
    out.emplace_back(structured_item::Column{unescape_column_name(rest)});
    return out;
  }
  if (!inner.starts_with('[')) {
    out.emplace_back(structured_item::Column{unescape_column_name(inner)});
    return out;
  }
  for (std::string_view part : split_list(inner)) {
    part = trim_unicode_space(part);
    if (part.empty()) continue;
    if (!append_list_part(part, out)) return std::nullopt;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

FormulaParseFailure malformed(std::string message, std::size_t start, std::size_t end) {
  return {FormulaParseError{FormulaParseError::Kind::MalformedStructuredRef, 0, std::move(message)},
          Span{std::uint32_t(start), std::uint32_t(end)}};
}

}  // namespace

std::expected<StructuredRef, FormulaParseFailure> parse_structured_ref(std::string_view text) {
  const std::string_view trimmed = trim_unicode_space(text);
  if (trimmed.empty()) return std::unexpected(malformed("empty input", 0, text.size()));
  const std::size_t open = trimmed.find('[');
  if (open == std::string_view::npos) return std::unexpected(malformed("missing '['", 0, text.size()));
  if (open == 0) return std::unexpected(malformed("missing table name before '['", 0, text.size()));
  const std::string_view name = trim_unicode_space(trimmed.substr(0, open));
  if (!is_table_name(name)) return std::unexpected(malformed(fmt::format("invalid table name '{}'", name), 0, open));
  const std::string_view bracket = trimmed.substr(open);
  const auto invalid_bracket = [&] {
    return std::unexpected(malformed(fmt::format("invalid bracket expression '{}'", bracket), open, text.size()));
  };
  if (bracket.size() < 2 || bracket.back() != ']') return invalid_bracket();
  const std::string_view inner = trim_unicode_space(bracket.substr(1, bracket.size() - 2));
  if (inner.empty()) return invalid_bracket();
  auto specifiers = parse_specifiers(inner);
  if (!specifiers) return invalid_bracket();
  return StructuredRef{std::string(name), std::move(*specifiers)};
}

std::optional<SpecialItem> parse_special_item(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, SpecialItem>, 5> items{{
      {"all", SpecialItem::All},
      {"data", SpecialItem::Data},
      {"headers", SpecialItem::Headers},
      {"totals", SpecialItem::Totals},
      {"this row", SpecialItem::ThisRow},
  }};
  if (text.empty()) return std::nullopt;
  const std::string_view name = trim_unicode_space(text.substr(1));
  for (const auto& [item_name, item] : items) {
    if (text::equals_ignoring_ascii_case(name, item_name)) return item;
  }
  return std::nullopt;
}

std::string unescape_column_name(std::string_view text) {
  text = trim_unicode_space(text);
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out += c;
    if ((c == '[' || c == ']' || c == '\'') && i + 1 < text.size() && text[i + 1] == c) ++i;
  }
  return out;
}

}  // namespace zem::parser
