#include "compute/core/src/eval/src/engine/names.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/number_parse.hpp"

namespace zem::core::eval {

namespace {

// Answers the parser's questions for a definition evaluated in a formula.
class NameResolver final : public parser::SheetResolver {
 public:
  explicit NameResolver(const EvalHead& head) : head_(head) {
    std::optional<Located> at = resolve_cell_id(head, head.current_cell);
    // Without a located cell the sheet the evaluation runs on is the one meant.
    sheet_ = at ? at->sheet : head.current_sheet;
  }
  RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override {
    return head_.mirror->sheet_id_by_name(name);
  }
  SheetId current_sheet() const override { return sheet_; }

 private:
  const EvalHead& head_;
  SheetId sheet_;
};

std::optional<CellValue> quoted_text(std::string_view t) {
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::nullopt;
  std::string_view s = t.substr(1, t.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '"') {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == '"') {
      out += '"';
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return CellValue::text(out);
}

std::optional<CellValue> scalar_constant(std::string_view text);

std::optional<CellValue> array_constant(std::string_view t) {
  if (t.size() < 2 || t.front() != '{' || t.back() != '}') return std::nullopt;
  std::string_view body = t.substr(1, t.size() - 2);
  std::vector<CellValue> values;
  std::size_t width = 0;
  bool first_row = true;
  for (std::size_t row_start = 0;;) {
    std::size_t row_end = std::min(body.find(';', row_start), body.size());
    std::string_view row = body.substr(row_start, row_end - row_start);
    for (std::size_t at = 0;;) {
      std::size_t end = std::min(row.find(',', at), row.size());
      std::string_view element = value::trim_unicode_space(row.substr(at, end - at));
      // Elements are single values: braces inside an element make it text.
      std::optional<CellValue> v = scalar_constant(element);
      values.push_back(v ? std::move(*v) : CellValue::text(element));
      if (first_row) ++width;
      if (end == row.size()) break;
      at = end + 1;
    }
    first_row = false;
    if (row_end == body.size()) break;
    row_start = row_end + 1;
  }
  // Elements that do not fill whole rows have no shape.
  if (values.size() % width != 0) return CellValue::error(CellErrorKind::Value);
  return CellValue::array(std::move(values), width);
}

std::optional<Located> locate(const EvalHead& head, CellId id) { return resolve_cell_id(head, id); }

std::optional<NameTarget> identity_target(const EvalHead& head, const parser::IdentityFormulaRef& ref) {
  if (const auto* c = std::get_if<parser::identity_ref::Cell>(&ref)) {
    std::optional<Located> at = locate(head, c->id);
    if (!at) return std::nullopt;
    return NameTarget(*at);
  }
  if (const auto* r = std::get_if<parser::identity_ref::Range>(&ref)) {
    std::optional<Located> a = locate(head, r->start_id), b = locate(head, r->end_id);
    if (!a || !b) return std::nullopt;
    return NameTarget(RangeKey{a->sheet, a->row, a->col, b->row, b->col});
  }
  // Whole rows and columns carry line identities, which cells do not locate;
  // the definition text stands in for them.
  return std::nullopt;
}

EvalResult eval_formula_name(EvalContext& ctx, const NameFormula& formula, std::string_view name, bool qualified) {
  NameResolver resolver(ctx.data.head());
  auto parsed = parser::parse_formula(formula.text, &resolver);
  if (!parsed) {
    if (qualified) return CellValue::error(CellErrorKind::Name);
    return make_error_value(CellErrorKind::Name, fmt::format("Undefined name '{}'", name));
  }
  EvalResult result = evaluate_with_limits(ctx, parsed->expr);
  if (!result && result.error().kind == ComputeError::Kind::DepthLimit) {
    if (qualified) return CellValue::error(CellErrorKind::Ref);
    return make_error_value(CellErrorKind::Ref, fmt::format("Circular reference in name '{}'", name));
  }
  return result;
}

EvalResult eval_target(EvalContext& ctx, const NameTarget& target, std::string_view name, bool qualified) {
  if (std::holds_alternative<NameNotFound>(target)) {
    if (qualified) return CellValue::error(CellErrorKind::Name);
    return make_error_value(CellErrorKind::Name, fmt::format("Undefined name '{}'", name));
  }
  if (const auto* f = std::get_if<NameFormula>(&target)) return eval_formula_name(ctx, *f, name, qualified);
  return name_target_value(ctx.data, target);
}

}  // namespace

const domain::NamedRangeDef* find_defined_name(const mirror::DocMirror& mirror, std::string_view name,
                                               std::span<const NameScope> scopes) {
  std::string key = mirror::ascii_lower(name);
  for (const NameScope& scope : scopes) {
    const auto* inner = mirror.names.names_by_scope.find(scope);
    if (inner == nullptr) continue;
    if (const auto* entry = inner->value.find(key)) return &entry->value;
  }
  return nullptr;
}

NameTarget resolve_name_target(const EvalHead& head, const domain::NamedRangeDef& def) {
  if (!def.refers_to.refs.empty()) {
    if (std::optional<NameTarget> t = identity_target(head, def.refers_to.refs.front())) return *t;
  }
  if (!def.raw_expression) return CellErrorKind::Ref;
  if (std::optional<CellValue> constant = parse_name_constant(*def.raw_expression)) return *constant;
  return NameFormula{*def.raw_expression};
}

NameTarget resolve_identifier_name(const EvalHead& head, std::string_view name) {
  const NameScope scopes[] = {NameScope::of_sheet(head.current_sheet), NameScope::workbook()};
  const domain::NamedRangeDef* def = find_defined_name(*head.mirror, name, scopes);
  if (def == nullptr) return NameNotFound{};
  return resolve_name_target(head, *def);
}

namespace {

std::optional<CellValue> scalar_constant(std::string_view text) {
  std::string_view t = value::trim_unicode_space(text);
  if (t.starts_with('=')) t = value::trim_unicode_space(t.substr(1));
  if (text::equals_ignoring_ascii_case(t, "true")) return CellValue::boolean(true);
  if (text::equals_ignoring_ascii_case(t, "false")) return CellValue::boolean(false);
  if (std::optional<CellErrorKind> kind = value::error_kind_from_literal(t)) {
    if (*kind != CellErrorKind::Spill && *kind != CellErrorKind::GettingData && *kind != CellErrorKind::Circ) {
      return CellValue::error(*kind);
    }
  }
  if (std::optional<CellValue> s = quoted_text(t)) return s;
  if (std::optional<double> x = num::parse_standard(t)) return number_result(*x);
  return std::nullopt;
}

}  // namespace

std::optional<CellValue> parse_name_constant(std::string_view text) {
  if (std::optional<CellValue> v = scalar_constant(text)) return v;
  std::string_view t = value::trim_unicode_space(text);
  if (t.starts_with('=')) t = value::trim_unicode_space(t.substr(1));
  return array_constant(t);
}

CellValue name_target_value(EvalDataAccess& data, const NameTarget& target) {
  if (const CellErrorKind* kind = std::get_if<CellErrorKind>(&target)) return CellValue::error(*kind);
  if (const Located* at = std::get_if<Located>(&target)) {
    return data.get_cell_value(parser::Positional{at->sheet, at->row, at->col});
  }
  if (const RangeKey* r = std::get_if<RangeKey>(&target)) {
    RangeResult values = data.get_range_values(parser::Positional{r->sheet, r->r1, r->c1},
                                               parser::Positional{r->sheet, r->r2, r->c2},
                                               RangeType::CellRange);
    if (!values) return CellValue::error(values.error());
    return CellValue::from_array(std::move(*values));
  }
  if (const CellValue* v = std::get_if<CellValue>(&target)) return *v;
  return CellValue::error(CellErrorKind::Name);
}

std::string reference_binding_name(const RefTarget& target) {
  if (const auto* p = std::get_if<parser::Positional>(&target)) {
    std::string name;
    cell::col_to_letter(p->col, name);
    name += std::to_string(std::uint64_t(p->row) + 1);
    return name;
  }
  return "__resolved_" + cell::hyphenated_uuid_text(std::get<parser::Resolved>(target).id.value);
}

EvalResult eval_identifier_name(EvalContext& ctx, std::string_view name) {
  return eval_target(ctx, resolve_identifier_name(ctx.data.head(), name), name, false);
}

EvalResult eval_sheet_qualified_name(EvalContext& ctx, SheetId sheet, std::string_view name) {
  if (const EvalValue* v = find_binding(ctx, name, false)) return *v;
  const NameScope scopes[] = {NameScope::of_sheet(sheet), NameScope::workbook()};
  const domain::NamedRangeDef* def = find_defined_name(ctx.data.mirror(), name, scopes);
  if (def == nullptr) return CellValue::error(CellErrorKind::Name);
  return eval_target(ctx, resolve_name_target(ctx.data.head(), *def), name, true);
}

}  // namespace zem::core::eval
