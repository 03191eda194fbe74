#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/identity_formula_json.hpp"
#include "domain-types/src/snapshot_records_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

constexpr const char* written_formula =
    R"({"template":"SUM({0})+{1}","refs":[{"Range":{"start_id":"00000000000000000000000000000001",)"
    R"("end_id":"00000000000000000000000000000002","start_row_absolute":false,"start_col_absolute":false,)"
    R"("end_row_absolute":false,"end_col_absolute":false}},{"Cell":{"id":"00000000000000000000000000000003",)"
    R"("row_absolute":true,"col_absolute":true}}],"is_dynamic_array":false,"is_volatile":false})";

TEST(IdentityFormulaJson, WritesTheCompactFormAndReadsItBack) {
  parser::IdentityFormula formula;
  formula.template_text = "SUM({0})+{1}";
  formula.refs.push_back(parser::identity_ref::Range{cell::CellId(1), cell::CellId(2)});
  formula.refs.push_back(parser::identity_ref::Cell{cell::CellId(3), true, true});
  EXPECT_EQ(to_json_text(formula).value(), written_formula);
  EXPECT_EQ(from_json_str<parser::IdentityFormula>(written_formula).value(), formula);
}

TEST(IdentityFormulaJson, ReadsEveryReferenceKindInAnyUuidFormAndBothRecordForms) {
  auto read = from_json_str<parser::IdentityFormula>(
      R"(["A1+1", [{"FullRow": ["{00000000-0000-0000-0000-00000000000A}", true]},)"
      R"( {"RowRange": {"start_row_id": "0000000000000000000000000000000b", "end_row_id": "urn:uuid:00000000-0000-0000-0000-00000000000c", "start_absolute": false, "end_absolute": true}},)"
      R"( {"FullCol": {"col_id": "0000000000000000000000000000000D", "absolute": false, "extra": [1]}},)"
      R"( {"ColRange": ["0000000000000000000000000000000e", "0000000000000000000000000000000f", true, false]}], true, false])");
  ASSERT_TRUE(read.has_value()) << read.error().display();
  ASSERT_EQ(read->refs.size(), 4u);
  EXPECT_EQ(std::get<parser::identity_ref::FullRow>(read->refs[0]).row_id, 10u);
  EXPECT_EQ(std::get<parser::identity_ref::RowRange>(read->refs[1]).end_row_id, 12u);
  EXPECT_EQ(std::get<parser::identity_ref::FullCol>(read->refs[2]).col_id, 13u);
  EXPECT_TRUE(std::get<parser::identity_ref::ColRange>(read->refs[3]).start_absolute);
  EXPECT_TRUE(read->is_dynamic_array);
  EXPECT_NE(to_json_text(*read).value().find(R"({"FullRow":{"row_id":"0000000000000000000000000000000a","absolute":true}})"),
            std::string::npos);
}

TEST(IdentityFormulaJson, RefusesWithTheReadersMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"(["A1+1", [], false])", "invalid length 3, expected struct IdentityFormula with 4 elements at line 1 column 19"},
      {R"({"template": "x", "refs": [{"Cel": {}}], "is_dynamic_array": false, "is_volatile": false})",
       "unknown variant `Cel`, expected one of `Cell`, `Range`, `FullRow`, `RowRange`, `FullCol`, `ColRange` "
       "at line 1 column 33"},
      {R"({"template": "x", "refs": ["Cell"], "is_dynamic_array": false, "is_volatile": false})",
       "invalid type: unit variant, expected newtype variant at line 1 column 33"},
      {R"({"template": "x", "refs": [{"Cell": ["00000000000000000000000000000001", true]}], "is_dynamic_array": false, "is_volatile": false})",
       "invalid length 2, expected struct IdentityCellRef with 3 elements at line 1 column 78"},
      {R"({"template": "x", "refs": [], "is_volatile": false})", "missing field `is_dynamic_array` at line 1 column 51"},
      {R"(7)", "invalid type: integer `7`, expected struct IdentityFormula at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<parser::IdentityFormula>(c.text), c.message) << c.text;
}

TEST(NamedRangeDefJson, ScopesReadInTheirThreeFormsAndWriteInTheirShortest) {
  struct Case {
    const char* scope;
    std::optional<cell::SheetId> sheet;
    const char* written;
  } cases[] = {
      {R"({"Sheet": "00000000-0000-0000-0000-000000000007"})", cell::SheetId(7),
       R"({"Sheet":"00000000000000000000000000000007"})"},
      {R"("Workbook")", std::nullopt, R"("Workbook")"},
      {R"({"Workbook": null})", std::nullopt, R"("Workbook")"},
  };
  for (const auto& c : cases) {
    std::string text = std::string(R"({"name": "Total", "scope": )") + c.scope +
                       R"(, "refers_to": ["{0}", [{"Cell": ["00000000000000000000000000000001", false, false]}], false, false]})";
    auto read = from_json_str<NamedRangeDef>(text);
    ASSERT_TRUE(read.has_value()) << read.error().display();
    EXPECT_EQ(read->scope.sheet, c.sheet);
    EXPECT_FALSE(read->raw_expression.has_value());
    EXPECT_NE(to_json_text(*read).value().find(std::string("\"scope\":") + c.written), std::string::npos);
    EXPECT_EQ(from_json_str<NamedRangeDef>(to_json_text(*read).value()).value(), *read);
  }
  EXPECT_EQ(error_of<NamedRangeScope>(R"("Global")"),
            "unknown variant `Global`, expected `Sheet` or `Workbook` at line 1 column 8");
}

TEST(SnapshotRecordsJson, ReadInObjectAndArrayFormWithTheOwningOrder) {
  auto table = from_json_str<TableDef>(
      R"(["T1", "00000000-0000-0000-0000-000000000002", 0, 1, 5, 3, ["A", "B", "C"], true, false])");
  ASSERT_TRUE(table.has_value()) << table.error().display();
  EXPECT_EQ(table->sheet, cell::SheetId(2));
  EXPECT_EQ(table->end_col, 3u);
  EXPECT_EQ(to_json_text(*table).value(),
            R"({"name":"T1","sheet":"00000000000000000000000000000002","start_row":0,"start_col":1,"end_row":5,)"
            R"("end_col":3,"columns":["A","B","C"],"has_headers":true,"has_totals":false})");

  auto pivot = from_json_str<PivotTableDef>(R"(["P", "s", 1, 2, 9, 8, 3, 4, ["Sum"], ["a", "b"], [0], [1]])");
  ASSERT_TRUE(pivot.has_value()) << pivot.error().display();
  EXPECT_EQ(pivot->firstDataCol, 4u);
  EXPECT_FALSE(pivot->dataOnRows);
  EXPECT_EQ(from_json_str<PivotTableDef>(R"(["P", "s", 1, 2, 9, 8, 3, 4, ["Sum"], ["a"], [0], [1], true])")->dataOnRows,
            true);

  auto region = from_json_str<DataTableRegionDef>(R"({"sheet": "s", "endCol": 4, "startRow": 1, "startCol": 2, "endRow": 3})");
  ASSERT_TRUE(region.has_value()) << region.error().display();
  EXPECT_FALSE(region->rowInputRef.has_value());
  EXPECT_EQ(from_json_str<DataTableRegionDef>(R"(["s", 1, 2, 3, 4, "B1", null])")->rowInputRef, "B1");
}

TEST(CalculationSettingsJson, EveryKeyTakesItsDefaultWhenAbsent) {
  struct Case {
    const char* text;
    CalculationSettings expected;
  } cases[] = {
      {"{}", {}},
      {"[]", {}},
      {R"([true, 7])", {true, 7}},
      {R"({"calcMode": "autoNoTable", "maxChange": 0.5, "other": 1})", {false, 100, 0.5, CalcMode::AutoNoTable}},
  };
  for (const auto& c : cases) EXPECT_EQ(from_json_str<CalculationSettings>(c.text).value(), c.expected) << c.text;
  EXPECT_EQ(to_json_text(CalculationSettings{}).value(),
            R"({"enableIterativeCalculation":false,"maxIterations":100,"maxChange":0.001,"calcMode":"auto",)"
            R"("fullPrecision":true,"r1c1Mode":false,"fullCalcOnLoad":false})");
  EXPECT_EQ(error_of<CalculationSettings>(R"({"calcMode": "Auto"})"),
            "unknown variant `Auto`, expected one of `auto`, `autoNoTable`, `manual` at line 1 column 19");
  EXPECT_EQ(error_of<CalculationSettings>("[false, 1, 1.0, \"auto\", true, false, false, 1]"),
            "trailing characters at line 1 column 45");
}

TEST(SnapshotRecordsJson, RefusesWithTheReadersMessages) {
  struct Case {
    std::string message;
    const char* expected;
  } cases[] = {
      {error_of<TableDef>(R"(["T1", "00000000000000000000000000000002", 0, 1, 5, 3, ["A"], true])"),
       "invalid length 8, expected struct TableDef with 9 elements at line 1 column 67"},
      {error_of<TableDef>(R"({"name": "T", "sheet": "nope"})"), "invalid character: found `n` at 1 at line 1 column 29"},
      {error_of<PivotTableDef>(R"(["P", "s", 1, 2, 9, 8, 3, 4, ["Sum"], ["a"], [0]])"),
       "invalid length 11, expected struct PivotTableDef with 13 elements at line 1 column 49"},
      {error_of<DataTableRegionDef>(R"(["s", 1, 2, 3, 4, null])"),
       "invalid length 6, expected struct DataTableRegionDef with 7 elements at line 1 column 23"},
      {error_of<DataTableRegionDef>(R"({"sheet": "s", "startRow": -1})"),
       "invalid value: integer `-1`, expected u32 at line 1 column 29"},
      {error_of<DataTableRegionDef>(R"({"sheet": "s", "startRow": 1, "startCol": 1, "endCol": 1})"),
       "missing field `endRow` at line 1 column 57"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

}  // namespace
}  // namespace zem::domain
