#include "compute/core/src/storage/src/cells/reference_text.hpp"

#include <charconv>

#include "compute/core/crates/compute-parser/src/parse_error.hpp"

namespace zem::core::store {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct SheetSplit {
  std::optional<std::string> sheet;
  std::string_view range;
};

SheetSplit split_sheet_prefix(std::string_view text) {
  if (text.starts_with('\'')) {
    const std::size_t close = text.find("'!", 1);
    if (close == std::string_view::npos) return {std::nullopt, text};
    return {std::string(text.substr(1, close - 1)), text.substr(close + 2)};
  }
  const std::size_t bang = text.find('!');
  if (bang == std::string_view::npos) return {std::nullopt, text};
  return {std::string(text.substr(0, bang)), text.substr(bang + 1)};
}

}  // namespace

std::optional<domain::A1CellRef> parse_a1_cell(std::string_view text) {
  domain::A1CellRef ref;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '$') {
    ref.colAbsolute = true;
    ++at;
  }
  const std::size_t letters_start = at;
  while (at < text.size() && is_letter(text[at])) ++at;
  const std::string_view letters = text.substr(letters_start, at - letters_start);
  if (letters.empty() || at == text.size()) return std::nullopt;
  if (text[at] == '$') {
    ref.rowAbsolute = true;
    if (++at == text.size()) return std::nullopt;
  }
  const std::string_view digits = text.substr(at);
  std::uint32_t row = 0;
  for (char c : digits) {
    if (!is_digit(c)) return std::nullopt;
  }
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
  if (error != std::errc() || end != digits.data() + digits.size() || row == 0) return std::nullopt;
  auto col = cell::col_letters_to_index(letters);
  if (!col) return std::nullopt;
  ref.row = row - 1;
  ref.col = *col;
  return ref;
}

std::optional<domain::A1RangeRef> parse_sheet_range(std::string_view text) {
  SheetSplit split = split_sheet_prefix(text);
  const std::size_t colon = split.range.find(':');
  const std::string_view first = split.range.substr(0, colon);
  const std::string_view second = colon == std::string_view::npos ? first : split.range.substr(colon + 1);
  if (second.find(':') != std::string_view::npos) return std::nullopt;
  auto start = parse_a1_cell(first);
  auto end = parse_a1_cell(second);
  if (!start || !end) return std::nullopt;
  return domain::A1RangeRef{*start, *end, std::move(split.sheet)};
}

std::expected<parser::IdentityFormula, std::string> normalize_formula_text(const parser::IdentityLookup& lookup,
                                                                           cell::SheetId sheet,
                                                                           std::string_view formula) {
  auto normalized = parser::parse_formula_normalized(formula, lookup, sheet);
  if (!normalized) return std::unexpected(parser::formula_parse_error_text(normalized.error().error));
  return std::move(*normalized);
}

}  // namespace zem::core::store
