#pragma once

// Defined names in evaluation: finding a definition by scope, reading it as
// a cell, a rectangle, a constant or a formula text, and the text under which
// a cell reference is looked up among local names.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "compute/core/src/eval/src/context/traits.hpp"
#include "domain-types/src/named_range_def.hpp"

namespace zem::core::eval {

using NameScope = domain::NamedRangeScope;

struct NameNotFound {};
struct NameFormula {
  std::string text;
};
// What a definition stands for: an error, a cell, a rectangle (corners as
// located), a constant, a formula still to parse, or nothing.
using NameTarget = std::variant<CellErrorKind, Located, RangeKey, CellValue, NameFormula, NameNotFound>;

// The first scope of the list that defines the name, ASCII case ignored.
const domain::NamedRangeDef* find_defined_name(const mirror::DocMirror& mirror, std::string_view name,
                                               std::span<const NameScope> scopes);
NameTarget resolve_name_target(const EvalHead& head, const domain::NamedRangeDef& def);
// The current sheet's definition first, then the workbook's.
NameTarget resolve_identifier_name(const EvalHead& head, std::string_view name);
// The constant a definition text spells, if it spells one.
std::optional<CellValue> parse_name_constant(std::string_view text);
// A target as a value through the context; a formula target is #NAME?.
CellValue name_target_value(EvalDataAccess& data, const NameTarget& target);

// Column letters and 1-based row ("AB12"), or "__resolved_<id>".
std::string reference_binding_name(const RefTarget& target);

// A bare name in a formula: local names are the caller's; this evaluates
// the definition, a formula one as a nested evaluation.
EvalResult eval_identifier_name(EvalContext& ctx, std::string_view name);
// A name qualified by a sheet (local names first).
EvalResult eval_sheet_qualified_name(EvalContext& ctx, SheetId sheet, std::string_view name);

}  // namespace zem::core::eval
