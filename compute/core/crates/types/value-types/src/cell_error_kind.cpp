#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"
#include "platform/base/src/ascii.hpp"

#include <array>

namespace zem::value {
namespace {

struct KindText {
  std::string_view name;
  std::string_view literal;
};

constexpr std::array<KindText, cell_error_kind_count> kind_texts{{
    {"Div0", "#DIV/0!"},
    {"Na", "#N/A"},
    {"Name", "#NAME?"},
    {"Null", "#NULL!"},
    {"Num", "#NUM!"},
    {"Ref", "#REF!"},
    {"Value", "#VALUE!"},
    {"Spill", "#SPILL!"},
    {"Calc", "#CALC!"},
    {"GettingData", "#GETTING_DATA"},
    {"Circ", "#REF!"},
}};

}  // namespace

std::string_view error_kind_name(CellErrorKind kind) { return kind_texts[std::size_t(kind)].name; }

std::string_view error_kind_literal(CellErrorKind kind) { return kind_texts[std::size_t(kind)].literal; }

std::optional<CellErrorKind> error_kind_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kind_texts.size(); ++i) {
    if (kind_texts[i].name == name) return CellErrorKind(i);
  }
  return std::nullopt;
}

std::expected<CellErrorKind, std::string> parse_error_literal(std::string_view text) {
  // Circ (the last kind) has no literal of its own, so it is never read back.
  for (std::size_t i = 0; i + 1 < kind_texts.size(); ++i) {
    if (text::equals_ignoring_ascii_case(text, kind_texts[i].literal)) return CellErrorKind(i);
  }
  return std::unexpected(std::string(text));
}

std::optional<CellErrorKind> error_kind_from_literal(std::string_view text) {
  auto kind = parse_error_literal(text);
  if (!kind) return std::nullopt;
  return *kind;
}

}  // namespace zem::value
