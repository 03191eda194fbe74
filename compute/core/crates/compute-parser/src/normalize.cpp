#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "platform/base/src/ascii.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "compute/core/crates/compute-parser/src/printer.hpp"
#include "platform/base/src/text_codes.hpp"

namespace zem::parser {
namespace {

bool is_ascii_alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
using text::ascii_lower;
using text::ascii_upper;

bool starts_with_ignoring_case(std::string_view text, std::size_t at, std::string_view prefix) {
  return text::starts_with_ignoring_ascii_case(text.substr(at), prefix);
}

// The end of a string literal or quoted name opened at `open`: just past the
// closing quote that is not doubled, or the end of the text.
std::size_t quoted_end(std::string_view text, std::size_t open) {
  const char quote = text[open];
  std::size_t at = open + 1;
  for (;;) {
    const std::size_t close = text.find(quote, at);
    if (close == std::string_view::npos) return text.size();
    if (close + 1 < text.size() && text[close + 1] == quote) {
      at = close + 2;
      continue;
    }
    return close + 1;
  }
}

// Calls `plain(i)` for each position outside string literals (and quoted names
// when `skip_names`), which returns where to go on; quoted parts go to `quoted`.
template <class Plain, class Quoted>
void scan_outside_quotes(std::string_view text, bool skip_names, Plain plain, Quoted quoted) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"' || (skip_names && text[i] == '\'')) {
      const std::size_t end = quoted_end(text, i);
      quoted(i, end);
      i = end;
    } else {
      i = plain(i);
    }
  }
}

std::optional<std::uint32_t> character_code(std::string_view digits, int base) {
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int d;
    if (is_ascii_digit(c)) {
      d = c - '0';
    } else if (base == 16 && ascii_lower(c) >= 'a' && ascii_lower(c) <= 'f') {
      d = ascii_lower(c) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * std::uint64_t(base) + std::uint64_t(d);
    if (value > UINT32_MAX) return std::nullopt;
  }
  const bool scalar = value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!scalar) return std::nullopt;
  return std::uint32_t(value);
}

// Appends the decoded entity body; false when it is none.
bool decode_entity(std::string_view body, std::string& out) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> named{
      {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};
  for (const auto& [name, c] : named) {
    if (body == name) {
      out += c;
      return true;
    }
  }
  if (!body.starts_with('#')) return false;
  body.remove_prefix(1);
  const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
  const auto code = hex ? character_code(body.substr(1), 16) : character_code(body, 10);
  if (!code) return false;
  text::append_utf8(out, *code);
  return true;
}

bool has_function_prefix(std::string_view text) {
  if (text.find("_x") == std::string_view::npos && text.find("_X") == std::string_view::npos) return false;
  bool found = false;
  scan_outside_quotes(
      text, false,
      [&](std::size_t i) {
        if (starts_with_ignoring_case(text, i, "_xlfn.") || starts_with_ignoring_case(text, i, "_xlpm.")) found = true;
        return found ? text.size() : i + 1;
      },
      [](std::size_t, std::size_t) {});
  return found;
}

bool starts_reference(std::string_view text, std::size_t at) {
  return at == 0 || !(is_ascii_alnum(text[at - 1]) || text[at - 1] == '_');
}

// Quotes the first candidate name found at `at` that is followed by "!". Right
// after a quoted name nothing matches: the empty name would otherwise turn
// 'My Sheet'!A1 into 'My Sheet'''!A1, another sheet.
std::size_t quote_sheet_name_at(std::string_view text, std::size_t at, const std::vector<std::string_view>& candidates,
                                std::string& out) {
  const bool after_quoted_name = at > 0 && text[at - 1] == '\'';
  if ((at <= 1 || starts_reference(text, at)) && !after_quoted_name) {
    for (std::string_view name : candidates) {
      if (text.size() - at <= name.size() || text[at + name.size()] != '!') continue;
      if (!text::equals_ignoring_ascii_case(text.substr(at, name.size()), name)) continue;
      out += '\'';
      out += escape_apostrophes(text.substr(at, name.size()));
      out += "'!";
      return at + name.size() + 1;
    }
  }
  out += text[at];
  return at + 1;
}

std::string quote_sheet_names(std::string_view text, std::span<const std::string> sheet_names) {
  std::vector<std::string_view> candidates;
  for (const auto& name : sheet_names) {
    if (sheet_name_needs_quotes(name)) candidates.push_back(name);
  }
  if (candidates.empty()) return std::string(text);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  std::string out;
  out.reserve(text.size() + 8);
  scan_outside_quotes(
      text, true, [&](std::size_t i) { return quote_sheet_name_at(text, i, candidates, out); },
      [&](std::size_t begin, std::size_t end) { out += text.substr(begin, end - begin); });
  return out;
}

void close_parentheses(std::string& text) {
  std::int64_t open = 0;
  scan_outside_quotes(
      text, true,
      [&](std::size_t i) {
        if (text[i] == '(') ++open;
        if (text[i] == ')') --open;
        return i + 1;
      },
      [](std::size_t, std::size_t) {});
  if (open > 0) text.append(std::size_t(open), ')');
}

// A quoted name followed by "!" whose content is a plain name, written as 'x'.
bool needless_quotes(std::string_view text, std::size_t begin, std::size_t end) {
  if (text[begin] != '\'' || end >= text.size() || text[end] != '!' || end - begin < 2) return false;
  if (text[end - 1] != '\'') return false;
  const std::string_view content = text.substr(begin + 1, end - begin - 2);
  return content.find('\'') == std::string_view::npos && !sheet_name_needs_quotes(content);
}

void drop_needless_quotes(std::string& text) {
  bool any = false;
  scan_outside_quotes(
      text, true, [](std::size_t i) { return i + 1; },
      [&](std::size_t begin, std::size_t end) { any = any || needless_quotes(text, begin, end); });
  if (!any) return;
  std::string out;
  out.reserve(text.size());
  scan_outside_quotes(
      text, true,
      [&](std::size_t i) {
        out += text[i];
        return i + 1;
      },
      [&](std::size_t begin, std::size_t end) {
        if (needless_quotes(text, begin, end)) {
          out += std::string_view(text).substr(begin + 1, end - begin - 2);
        } else {
          out += std::string_view(text).substr(begin, end - begin);
        }
      });
  text = std::move(out);
}

// The letters of a cell-reference token at `at` as [begin, end), and where the token ends.
struct ReferenceToken {
  std::size_t letters_begin;
  std::size_t letters_end;
  std::size_t end;
};

std::optional<ReferenceToken> reference_token_at(std::string_view text, std::size_t at) {
  if (!starts_reference(text, at)) return std::nullopt;
  std::size_t i = at;
  if (i < text.size() && text[i] == '$') ++i;
  const std::size_t letters_begin = i;
  while (i < text.size() && i - letters_begin < 3 && is_ascii_letter(text[i])) ++i;
  const std::size_t letters_end = i;
  if (letters_end == letters_begin) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  const std::size_t digits_begin = i;
  while (i < text.size() && i - digits_begin < 7 && is_ascii_digit(text[i])) ++i;
  if (i == digits_begin) return std::nullopt;
  if (i < text.size() && (is_ascii_letter(text[i]) || text[i] == '_')) return std::nullopt;
  return ReferenceToken{letters_begin, letters_end, i};
}

void upper_case_references(std::string& text) {
  std::vector<ReferenceToken> tokens;
  bool lower = false;
  scan_outside_quotes(
      text, true,
      [&](std::size_t i) {
        const auto token = reference_token_at(text, i);
        if (!token) return i + 1;
        for (std::size_t k = token->letters_begin; k < token->letters_end; ++k) lower = lower || ascii_lower(text[k]) == text[k];
        tokens.push_back(*token);
        return token->end;
      },
      [](std::size_t, std::size_t) {});
  if (!lower) return;
  for (const auto& token : tokens) {
    for (std::size_t k = token.letters_begin; k < token.letters_end; ++k) text[k] = ascii_upper(text[k]);
  }
}

}  // namespace

std::optional<std::string> decode_xml_entities(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  std::size_t semicolon = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    if (semicolon != std::string_view::npos && semicolon <= i) semicolon = text.find(';', i + 1);
    if (semicolon != std::string_view::npos && decode_entity(text.substr(i + 1, semicolon - i - 1), out)) {
      i = semicolon + 1;
    } else {
      out += '&';
      ++i;
    }
  }
  if (out == text) return std::nullopt;
  return out;
}

std::optional<std::string> strip_function_prefixes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool stripped = false;
  scan_outside_quotes(
      text, false,
      [&](std::size_t i) {
        for (std::string_view prefix : {"_xlfn._xlws.", "_xlfn.", "_xlpm."}) {
          if (starts_with_ignoring_case(text, i, prefix)) {
            stripped = true;
            return i + prefix.size();
          }
        }
        out += text[i];
        return i + 1;
      },
      [&](std::size_t begin, std::size_t end) { out += text.substr(begin, end - begin); });
  if (!stripped) return std::nullopt;
  return out;
}

std::string repair_stored_formula(std::string_view stored) {
  const bool has_prefix = has_function_prefix(stored);
  std::optional<std::string> decoded =
      stored.find('&') != std::string_view::npos ? decode_xml_entities(stored) : std::nullopt;
  std::string text = decoded ? std::move(*decoded) : std::string(stored);
  if (has_prefix) {
    if (auto stripped = strip_function_prefixes(text)) text = std::move(*stripped);
  }
  if (!text.starts_with('=')) text.insert(0, 1, '=');
  return text;
}

std::string normalize_expression(std::string_view text, std::span<const std::string> sheet_names) {
  if (text.empty() || text.front() != '=') return std::string(text);
  std::string out = quote_sheet_names(text, sheet_names);
  close_parentheses(out);
  drop_needless_quotes(out);
  upper_case_references(out);
  return out;
}

}  // namespace zem::parser
