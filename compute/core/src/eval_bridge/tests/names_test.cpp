#include "compute/core/src/eval/src/engine/names.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

void define(mirror::DocMirror& m, NameScope scope, std::string name, std::string text,
            std::vector<parser::IdentityFormulaRef> refs = {}) {
  domain::NamedRangeDef def{name, scope, parser::IdentityFormula{text, std::move(refs), false, false}, text};
  mirror::mirror_upsert_defined_name(m.names, scope, name, std::move(def));
}

mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}, {2, 1, 0, num(2)}, {3, 2, 0, num(3)}}));
  load(m, sheet_load(2, "Other", {{20, 0, 0, num(10)}}));
  define(m, NameScope::workbook(), "Rate", "=0.5");
  define(m, NameScope::of_sheet(S1), "Rate", "=2");
  define(m, NameScope::workbook(), "Total", "=SUM(Data!A1:A3)");
  define(m, NameScope::workbook(), "Me", "=Me");
  define(m, NameScope::workbook(), "ChainA", "=ChainB");
  define(m, NameScope::workbook(), "ChainB", "=ChainC");
  define(m, NameScope::workbook(), "ChainC", "=ChainD");
  define(m, NameScope::workbook(), "ChainD", "=ChainA");
  define(m, NameScope::workbook(), "Broken", "=1+");
  define(m, NameScope::workbook(), "First", "=Data!$A$1", {parser::identity_ref::Cell{cell_id(1)}});
  define(m, NameScope::workbook(), "Gone", "=Data!$A$2", {parser::identity_ref::Cell{cell_id(99)}});
  define(m, NameScope::workbook(), "Block", "=Data!$A$1:$A$2",
         {parser::identity_ref::Range{cell_id(1), cell_id(2)}});
  define(m, NameScope::workbook(), "Grid", "={1,2;3,4}");
  return m;
}

TEST(DefinedNames, ResolveBySheetThenWorkbookIgnoringAsciiCase) {
  mirror::DocMirror m = book();
  const struct {
    const char* formula;
    SheetId sheet;
    CellValue expected;
  } cases[] = {
      {"=Rate", S1, num(2)},
      {"=RATE*1", S2, num(0.5)},
      {"=Other!Rate", S1, num(0.5)},
      {"=Data!Rate", S2, num(2)},
      {"=Total", S1, num(6)},
      {"=First+Gone", S1, num(3)},
      {"=SUM(Block)", S1, num(3)},
      {"=Grid", S1, grid({num(1), num(2), num(3), num(4)}, 2)},
      {"=Broken", S1, CellValue::error(CellErrorKind::Name, "Undefined name 'Broken'")},
      {"=Nothing", S1, CellValue::error(CellErrorKind::Name, "Undefined name 'Nothing'")},
      {"=Other!Nothing", S1, err(CellErrorKind::Name)},
  };
  for (const auto& c : cases) {
    ValueResult r = eval_in(m, c.formula, c.sheet);
    ASSERT_TRUE(r) << c.formula << ": " << display(r.error());
    EXPECT_EQ(*r, c.expected) << c.formula << " gave " << debug_text(*r);
  }
}

TEST(DefinedNames, ANameThroughItselfIsACircularReferenceAndTheFormulaGoesOn) {
  mirror::DocMirror m = book();
  const CellValue circular_me = CellValue::error(CellErrorKind::Ref, "Circular reference in name 'Me'");
  EXPECT_EQ(eval_in(m, "=Me"), circular_me);
  EXPECT_EQ(eval_in(m, "=IFERRORLESS&\"\""), err(CellErrorKind::Name));
  ValueResult twice = eval_in(m, "={1,2}&Me&Me");
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice, grid({err(CellErrorKind::Ref), err(CellErrorKind::Ref)}, 2));
  // Through three others: the innermost name that meets the limit reports it.
  ValueResult loop = eval_in(m, "=ChainA");
  ASSERT_TRUE(loop);
  ASSERT_NE(loop->as_error(), nullptr) << debug_text(*loop);
  EXPECT_EQ(loop->as_error()->kind, CellErrorKind::Ref);
  ASSERT_NE(loop->as_error()->message, nullptr);
  EXPECT_TRUE((*loop->as_error()->message).starts_with("Circular reference in name 'Chain"));
  // The bare name inside the definition meets the limit first.
  EXPECT_EQ(eval_in(m, "=Other!Me"), circular_me);
}

TEST(DefinedNames, DefinitionTextsReadAsConstants) {
  const struct {
    const char* text;
    std::optional<CellValue> value;
  } cases[] = {
      {"=  TRUE ", boolean(true)},
      {"=#n/a", err(CellErrorKind::Na)},
      {"=#SPILL!", std::nullopt},
      {"=1e999", err(CellErrorKind::Num)},
      {"=-0", num(0)},
      {"=\"say \"\"hi\"\"\"", text("say \"hi\"")},
      {"=\"a\"b\"", std::nullopt},
      {"={1,2;3,4}", grid({num(1), num(2), num(3), num(4)}, 2)},
      {"={\"a,b\"}", grid({text("\"a"), text("b\"")}, 2)},
      {"={}", grid({text("")}, 1)},
      {"={A1,2}", grid({text("A1"), num(2)}, 2)},
      {"={1,2;3}", err(CellErrorKind::Value)},
      {"={{1}}", grid({text("{1}")}, 1)},
      {"=SUM(A1:A3)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_name_constant(c.text), c.value) << c.text;
}

TEST(DefinedNames, CellReferencesAreBoundUnderTheirLettersAndRow) {
  EXPECT_EQ(reference_binding_name(parser::Positional{S1, 11, 27}), "AB12");
  EXPECT_EQ(reference_binding_name(parser::Resolved{CellId(0, 1)}), "__resolved_00000000-0000-0000-0000-000000000001");
}

}  // namespace
}  // namespace zem::core::eval
