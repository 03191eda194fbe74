#pragma once

// A small workbook in a mirror, formulas parsed against it, and evaluation
// through the mirror context.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::eval::testing {

using namespace mirror::testing;

inline const SheetId S1 = sheet_id(1);
inline const SheetId S2 = sheet_id(2);

// Positions as positions; sheets by name through the mirror.
class BookResolver final : public parser::SheetResolver {
 public:
  BookResolver(const mirror::DocMirror& m, SheetId sheet) : m_(m), sheet_(sheet) {}
  RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return m_.sheet_id_by_name(name); }
  SheetId current_sheet() const override { return sheet_; }

 private:
  const mirror::DocMirror& m_;
  SheetId sheet_;
};

inline ASTNode parse(const mirror::DocMirror& m, std::string_view text, SheetId sheet = S1) {
  BookResolver resolver(m, sheet);
  auto parsed = parser::parse_formula(text, &resolver);
  if (!parsed) ADD_FAILURE() << "does not parse: " << text;
  return parsed ? std::move(parsed->expr) : ASTNode(parser::node::Omitted{});
}

inline ValueResult eval_in(const mirror::DocMirror& m, std::string_view text, SheetId sheet = S1,
                           CellId current = CellId()) {
  ASTNode tree = parse(m, text, sheet);
  MirrorContext ctx(EvalHead{current, sheet, &m});
  return sync_block_on(ctx, tree);
}

inline CellValue err(CellErrorKind kind) { return CellValue::error(kind); }
inline CellValue boolean(bool b) { return CellValue::boolean(b); }
inline CellValue grid(std::vector<CellValue> values, std::size_t cols) {
  return CellValue::array(std::move(values), cols);
}

// The value, or the error's display text for a failed evaluation.
inline std::string shown(const ValueResult& r) { return r ? debug_text(*r) : display(r.error()); }

// A formula evaluated in a cell (none: no formula cell) and what it gives: a
// value, or the display text of the evaluation error.
struct FormulaCase {
  const char* formula;
  std::variant<CellValue, std::string> expected;
  CellId at = CellId();
};

inline void expect_cases(const mirror::DocMirror& m, std::initializer_list<FormulaCase> cases) {
  for (const FormulaCase& c : cases) {
    ValueResult r = eval_in(m, c.formula, S1, c.at);
    if (const auto* v = std::get_if<CellValue>(&c.expected)) {
      EXPECT_EQ(r, *v) << c.formula << ": " << shown(r);
    } else {
      EXPECT_EQ(shown(r), std::get<std::string>(c.expected)) << c.formula;
    }
  }
}

}  // namespace zem::core::eval::testing
