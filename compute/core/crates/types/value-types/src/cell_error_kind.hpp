#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zem::value {

// The order is the kinds' identity: code matching on kinds relies on it.
enum class CellErrorKind : std::uint8_t {
  Div0,
  Na,
  Name,
  Null,
  Num,
  Ref,
  Value,
  Spill,
  Calc,
  GettingData,
  Circ,
};

inline constexpr int cell_error_kind_count = 11;

// The name carried in JSON and in debug text, e.g. "Div0".
std::string_view error_kind_name(CellErrorKind kind);
// The display text, e.g. "#DIV/0!"; Circ shows as "#REF!".
std::string_view error_kind_literal(CellErrorKind kind);
// The kind of exactly this name (case included), if any.
std::optional<CellErrorKind> error_kind_from_name(std::string_view name);

// The kind whose literal the whole text is, ASCII case ignored; "#REF!" is Ref,
// never Circ. Fails with an owned copy of the text.
std::expected<CellErrorKind, std::string> parse_error_literal(std::string_view text);
std::optional<CellErrorKind> error_kind_from_literal(std::string_view text);

}  // namespace zem::value
