#include "compute/core/src/eval/src/lookup/indirect.hpp"

#include <fmt/format.h>

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/engine/names.hpp"
#include "compute/core/src/eval/src/lookup/reference.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::core::eval {

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

CellValue ref_error(std::string message) { return CellValue::error(CellErrorKind::Ref, message); }

CellValue invalid(std::string_view part) { return ref_error(fmt::format("Invalid reference '{}' in INDIRECT", part)); }

// The cell or rectangle the text names, or a #REF! saying why not.
CellValue read_reference_text(EvalContext& ctx, std::string_view text) {
  std::string_view t = value::trim_unicode_space(text);
  if (t.empty()) return ref_error("Empty reference in INDIRECT");
  std::optional<SheetId> sheet;
  if (std::size_t bang = t.find('!'); bang != std::string_view::npos) {
    std::string_view name = t.substr(0, bang);
    while (name.starts_with('\'')) name.remove_prefix(1);
    while (name.ends_with('\'')) name.remove_suffix(1);
    sheet = ctx.data.mirror().sheet_id_by_name(name);
    if (!sheet) return ref_error(fmt::format("Sheet '{}' not found in INDIRECT", name));
    t = t.substr(bang + 1);
  } else {
    const EvalHead& head = ctx.data.head();
    std::optional<Located> here = resolve_cell_id(head, head.current_cell);
    sheet = here ? here->sheet : head.current_sheet;
  }
  if (std::size_t colon = t.find(':'); colon != std::string_view::npos) {
    auto a = parse_a1_cell_text(t.substr(0, colon));
    if (!a) return invalid(t.substr(0, colon));
    auto b = parse_a1_cell_text(t.substr(colon + 1));
    if (!b) return invalid(t.substr(colon + 1));
    CellValue v = read_area(ctx, ReferenceArea{*sheet, std::min(a->first, b->first), std::min(a->second, b->second),
                                               std::max(a->first, b->first), std::max(a->second, b->second)});
    if (const SharedArray* arr = v.as_array(); arr && (*arr)->data().size() == 1) return (*arr)->data()[0];
    return v;
  }
  auto at = parse_a1_cell_text(t);
  if (!at) return invalid(t);
  return read_cell(ctx, *sheet, at->first, at->second);
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> parse_a1_cell_text(std::string_view text) {
  std::string_view t = value::trim_unicode_space(text);
  if (t.starts_with('$')) t.remove_prefix(1);
  std::size_t letters = 0;
  while (letters < t.size() && is_letter(t[letters])) ++letters;
  if (letters == 0) return std::nullopt;
  std::string column(t.substr(0, letters));
  for (char& c : column) c = text::ascii_upper(c);
  t.remove_prefix(letters);
  if (t.starts_with('$')) t.remove_prefix(1);
  if (t.starts_with('+')) t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  std::uint64_t row = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + std::uint64_t(c - '0');
    if (row > UINT32_MAX) return std::nullopt;
  }
  if (row < 1) return std::nullopt;
  std::optional<std::uint32_t> col = cell::col_letters_to_index(column);
  if (!col) return std::nullopt;
  return std::pair{std::uint32_t(row - 1), *col};
}

ValueResult eval_indirect(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 1 && args.size() != 2) return CellValue::error(CellErrorKind::Value);
  CellValue ref = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  if (const value::ErrorValue* e = ref.as_error()) return CellValue::error(e->kind);
  std::expected<std::string, CellErrorKind> text = value::to_text(ref);
  if (!text) return CellValue::error(text.error());
  if (args.size() == 2 && args[1]->kind() != ASTNode::Kind::Omitted) {
    CellValue a1 = ZEM_TRY(evaluate_argument(ctx, *args[1]));
    std::expected<bool, CellErrorKind> flag = value::to_bool(a1);
    if (!flag) return CellValue::error(flag.error());
    // Only A1 references are read.
    if (!*flag) return CellValue::error(CellErrorKind::Ref);
  }
  CellValue result = read_reference_text(ctx, *text);
  const value::ErrorValue* e = result.as_error();
  if (e == nullptr || e->kind != CellErrorKind::Ref) return result;
  // A text that names no cell may name a defined name.
  NameTarget target = resolve_identifier_name(ctx.data.head(), *text);
  if (std::holds_alternative<NameNotFound>(target)) return result;
  EvalValue named = ZEM_TRY(eval_identifier_name(ctx, *text));
  if (named.is_lambda()) return CellValue::error(CellErrorKind::Calc);
  return std::move(named.value);
}

}  // namespace zem::core::eval
