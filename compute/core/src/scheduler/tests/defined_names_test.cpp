#include <gtest/gtest.h>

#include "compute/core/src/scheduler/src/defined_names.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using testing::kSheet1;
using testing::Workbook;
using Scope = domain::NamedRangeScope;

struct Names : Workbook {
  mirror::NameId define(std::string name, Scope scope, std::optional<std::string> formula) {
    register_named_range(state, mirror, name, domain::NamedRangeDef{name, scope, {}, std::move(formula)});
    return *mirror::mirror_find_defined_name(mirror.names, scope, name);
  }
  const std::string* text(mirror::NameId node) const {
    const auto* entry = state.formula_texts.find(node);
    return entry ? &entry->value : nullptr;
  }
  bool reads(mirror::NameId node, CellId cell) const {
    const graph::PrecedentList* list = state.graph.precedents_of(node);
    if (!list) return false;
    const auto at = mirror::cell_position(mirror, cell);
    for (const graph::Precedent& p : *list)
      if (p.is_cell() ? p.cell_id() == cell : at && p.key().contains(kSheet1, at->row, at->col)) return true;
    return false;
  }
};

TEST(DefinedNames, FormulasGetTheirSignAndScopeSheet) {
  Names book;
  const CellId a1 = book.enter("A1", "5");
  const mirror::NameId range = book.define("Block", Scope::of_sheet(kSheet1), "Sheet1!A1:B2");
  ASSERT_NE(book.text(range), nullptr);
  EXPECT_TRUE(book.text(range)->starts_with("=")) << *book.text(range);
  EXPECT_FALSE(book.text(range)->starts_with("=="));
  EXPECT_TRUE(book.reads(range, a1));
  EXPECT_TRUE(book.state.formulas.contains(range));

  const mirror::NameId sheet_level = book.define("Here", Scope::of_sheet(kSheet1), "=A1");
  EXPECT_TRUE(book.reads(sheet_level, a1));
  const mirror::NameId workbook_level = book.define("There", Scope::workbook(), "=A1");
  EXPECT_FALSE(book.reads(workbook_level, a1));  // A1 of the all-zero sheet

  const mirror::NameId empty = book.define("Empty", Scope::workbook(), "");
  EXPECT_EQ(book.text(empty), nullptr);
  EXPECT_EQ(book.state.graph.precedents_of(empty), nullptr);
}

TEST(DefinedNames, RedefiningReplacesVolatilityAndKeepsWhatDoesNotParse) {
  Names book;
  const CellId a1 = book.enter("A1", "1");
  const mirror::NameId now = book.define("Stamp", Scope::workbook(), "=NOW()");
  EXPECT_TRUE(book.state.graph.volatile_cells.contains(now));
  book.define("Stamp", Scope::workbook(), "=1");
  EXPECT_FALSE(book.state.graph.volatile_cells.contains(now));

  const mirror::NameId name = book.define("Ref", Scope::of_sheet(kSheet1), "=A1*2");
  const std::string before = *book.text(name);
  book.define("Ref", Scope::of_sheet(kSheet1), "=(");
  EXPECT_EQ(*book.text(name), before);
  EXPECT_TRUE(book.reads(name, a1));
}

TEST(DefinedNames, UnregisteringTakesTheNameOutOfEveryScope) {
  Names book;
  const CellId a1 = book.enter("A1", "1");
  const mirror::NameId wide = book.define("Sales", Scope::workbook(), "=Sheet1!A1");
  const mirror::NameId local = book.define("SALES", Scope::of_sheet(kSheet1), "=A1");
  const mirror::NameId other = book.define("Costs", Scope::workbook(), "=Sheet1!A1");
  unregister_defined_name(book.state, book.mirror, "sales");
  for (mirror::NameId node : {wide, local}) {
    EXPECT_FALSE(book.reads(node, a1));
    EXPECT_FALSE(book.state.formulas.contains(node));
    EXPECT_EQ(book.text(node), nullptr);
  }
  EXPECT_EQ(mirror::mirror_find_defined_name(book.mirror.names, Scope::workbook(), "Sales"), std::nullopt);
  EXPECT_EQ(mirror::mirror_find_defined_name(book.mirror.names, Scope::of_sheet(kSheet1), "sales"), std::nullopt);
  EXPECT_TRUE(book.reads(other, a1));
  unregister_defined_name(book.state, book.mirror, "nobody");
  EXPECT_TRUE(book.state.formulas.contains(other));
}

}  // namespace
}  // namespace zem::core::scheduler
