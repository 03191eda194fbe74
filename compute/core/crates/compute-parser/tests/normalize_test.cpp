#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/crates/compute-parser/src/normalize_batch.hpp"

namespace zem::parser {
namespace {

TEST(Normalize, StoredFormulasAreDecodedStrippedAndGivenTheirEquals) {
  const struct {
    const char* stored;
    const char* formula;
  } cases[] = {
      {"SUM(A1:A3)", "=SUM(A1:A3)"},
      {"", "="},
      {"=_xlfn.XLOOKUP(A1,B:B,C:C)", "=XLOOKUP(A1,B:B,C:C)"},
      {"=_XLFN._XLWS.SORT(A1:A3)", "=SORT(A1:A3)"},
      {"=LAMBDA(_xlpm.x,_xlpm.x+1)(2)", "=LAMBDA(x,x+1)(2)"},
      {"=\"_xlfn.x\"&_xlfn.CONCAT(A1)", "=\"_xlfn.x\"&CONCAT(A1)"},
      {"=A1&amp;B1", "=A1&B1"},
      {"=&#65;1", "=A1"},
      {"=&#x41;1", "=A1"},
      {"=&#X41;1", "=A1"},
      {"=&#+65;1", "=A1"},
      {"=A1&B1", "=A1&B1"},
      {"=&#xD800;", "=&#xD800;"},
      {"=&#x110000;", "=&#x110000;"},
      {"=&#99999999999;", "=&#99999999999;"},
      {"=&LT;", "=&LT;"},
      {"=&lt;&gt;&quot;&apos;", "=<>\"'"},
      {"=&#x1F600;", "=\xF0\x9F\x98\x80"},
      {"=&amp;_xlfn.X()", "=&X()"},
      {"=\"&amp;\"", "=\"&\""},
  };
  for (const auto& c : cases) EXPECT_EQ(repair_stored_formula(c.stored), c.formula) << c.stored;
  EXPECT_EQ(decode_xml_entities("plain"), std::nullopt);
  EXPECT_EQ(decode_xml_entities("a&b;c"), std::nullopt);
  EXPECT_EQ(strip_function_prefixes("=SUM(1)"), std::nullopt);
}

TEST(Normalize, ExpressionsQuoteCloseUnquoteAndUpperCase) {
  const std::vector<std::string> sheets{"Data", "My Sheet", "It's", "Q1 2024", "Q1 2024 Plan", "A B", "A B!x"};
  const struct {
    const char* text;
    const char* normalized;
  } cases[] = {
      {"SUM(1)", "SUM(1)"},
      {"", ""},
      {"=SUM(1,2", "=SUM(1,2)"},
      {"=((1", "=((1))"},
      {"=SUM(1))", "=SUM(1))"},
      {"=\"(\"&(1", "=\"(\"&(1)"},
      {"='Data'!A1", "=Data!A1"},
      {"='It''s'!A1+'Data'!B1", "='It''s'!A1+Data!B1"},
      {"=\"'Data'!A1\"", "=\"'Data'!A1\""},
      {"=SUM(my sheet!A1)", "=SUM('my sheet'!A1)"},
      {"=Q1 2024 Plan!A1", "='Q1 2024 Plan'!A1"},
      {"=SUM(Q1 2024!B2)", "=SUM('Q1 2024'!B2)"},
      {"=A B!x!A1", "='A B!x'!A1"},
      {"=xMy Sheet!A1", "=xMy Sheet!A1"},
      {"=a1+B2", "=A1+B2"},
      {"=ab1c", "=ab1c"},
      {"=_a1", "=_a1"},
      {"=$a$1", "=$A$1"},
      {"=\"a1\"", "=\"a1\""},
      {"=sum(a1:b$2)", "=sum(A1:B$2)"},
      {"=log10(x1y)", "=LOG10(x1y)"},
      {"='Sheet1'!a1", "=Sheet1!A1"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_expression(c.text, sheets), c.normalized) << c.text;
}

TEST(Normalize, NormalisingTwiceChangesNothing) {
  const std::vector<std::string> sheets{"Data", "My Sheet", ""};
  for (const char* text : {"=SUM(my sheet!a1", "='Data'!b2+(1", "=\"x\"&'My Sheet'!c3", "=!A1", "=((a1:b2"}) {
    const std::string once = normalize_expression(text, sheets);
    EXPECT_EQ(normalize_expression(once, sheets), once) << text;
  }
  // An empty sheet name is quoted where it stands alone, never after a quoted name.
  EXPECT_EQ(normalize_expression("=!A1+'My Sheet'!B1", sheets), "=''!A1+'My Sheet'!B1");
}

struct Cell {
  std::string cellId;
  std::optional<std::string> formula;
};
struct Sheet {
  std::string id;
  std::vector<Cell> cells;
};

TEST(Normalize, SnapshotFormulasInSheetAndCellOrder) {
  const std::string one = "00000000-0000-0000-0000-000000000001";
  const std::string two = "{00000000-0000-0000-0000-000000000002}";
  std::vector<Sheet> sheets{
      {one, {{two, "SUM(A1)"}, {"not a uuid", "=1"}, {"00000000000000000000000000000003", std::nullopt},
             {"urn:uuid:00000000-0000-0000-0000-000000000004", "=_xlfn.SORT(A1:A3)"}}},
      {"bad sheet", {{two, "=1"}}},
      {two, {{one, "&#65;1"}}},
  };
  for (int i = 0; i < 50; ++i) sheets.push_back({one, {{one, "=" + std::to_string(i)}}});
  const auto formulas = normalize_formulas_parallel(sheets);
  ASSERT_EQ(formulas.size(), 53u);
  EXPECT_EQ(formulas[0], (NormalizedFormula{SheetId(1), CellId(2), "=SUM(A1)"}));
  EXPECT_EQ(formulas[1], (NormalizedFormula{SheetId(1), CellId(4), "=SORT(A1:A3)"}));
  EXPECT_EQ(formulas[2], (NormalizedFormula{SheetId(2), CellId(1), "=A1"}));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(formulas[3 + std::size_t(i)].formula, "=" + std::to_string(i));
}

}  // namespace
}  // namespace zem::parser
