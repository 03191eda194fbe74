#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/workbook_snapshot_json.hpp"
#include "domain-types/tests/json_support.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::domain {
namespace {

TEST(CellDataJson, ObjectAndArrayFormsReadTheSameCell) {
  CellData expected;
  expected.cellId = "c1";
  expected.row = 4294967295u;
  expected.col = 0;
  expected.value = value::CellValue::text("x");
  const char* forms[] = {
      R"({"cellId": "c1", "row": 4294967295, "col": 0, "value": "x"})",
      R"({"value": "x", "extra": {"a": [1]}, "col": 0, "row": 4294967295, "cellId": "c1", "formula": null})",
      R"(["c1", 4294967295, 0, "x"])",
      R"(["c1", 4294967295, 0, "x", null, null, null])",
  };
  for (const char* text : forms) {
    auto read = from_json_str<CellData>(text);
    ASSERT_TRUE(read.has_value()) << text << ": " << read.error().display();
    EXPECT_EQ(*read, expected) << text;
  }
}

TEST(CellDataJson, RoundTripsEveryMember) {
  auto read = from_json_str<CellData>(
      R"({"cellId": "c", "row": 1, "col": 2, "value": {"type": "error", "value": "Div0"}, "formula": "=1/0",)"
      R"( "identityFormula": {"template": "1/0", "refs": [], "is_dynamic_array": false, "is_volatile": true},)"
      R"( "arrayRef": "A1:B2"})");
  ASSERT_TRUE(read.has_value()) << read.error().display();
  EXPECT_EQ(to_json_text(*read).value(),
            R"({"cellId":"c","row":1,"col":2,"value":{"type":"error","value":"Div0"},"formula":"=1/0",)"
            R"("identityFormula":{"template":"1/0","refs":[],"is_dynamic_array":false,"is_volatile":true},)"
            R"("arrayRef":"A1:B2"})");
  EXPECT_EQ(from_json_str<CellData>(to_json_text(*read).value()).value(), *read);
}

TEST(CellDataJson, RefusesWithTheReadersMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"(["c", 1, 2])", "invalid length 3, expected struct CellData with 7 elements at line 1 column 11"},
      {R"({"cellId": "c", "row": -1, "col": 0, "value": 1})",
       "invalid value: integer `-1`, expected u32 at line 1 column 25"},
      {R"({"cellId": "c", "row": 4294967296, "col": 0, "value": 1})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 33"},
      {R"({"cellId": "c", "row": 1.5, "col": 0, "value": 1})",
       "invalid type: floating point `1.5`, expected u32 at line 1 column 26"},
      {R"({"cellId": "c", "row": 1e3, "col": 0, "value": 1})",
       "invalid type: floating point `1000.0`, expected u32 at line 1 column 26"},
      {R"({"cellid": "c", "row": 1, "col": 0, "value": 1})", "missing field `cellId` at line 1 column 47"},
      {R"({"cellId": "c", "row": 1, "col": 0})", "missing field `value` at line 1 column 35"},
      {R"({"cellId": "c", "cellId": "d", "row": 1, "col": 0, "value": 1})",
       "duplicate field `cellId` at line 1 column 24"},
      {R"("c")", "invalid type: string \"c\", expected struct CellData at line 1 column 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<CellData>(c.text), c.message) << c.text;
}

TEST(CellDataJson, IdentitiesOfAnyLengthReadAndWriteAsTheyStand) {
  const std::string ids[] = {"", "c", "01234567-89ab-cdef-0123-456789abcdef",
                             "urn:uuid:01234567-89ab-cdef-0123-456789abcdef", std::string(47, 'a'),
                             std::string(48, 'b'), "long \"quoted\" \\ text \u0001 " + std::string(100, 'c')};
  for (const std::string& id : ids) {
    CellData cell;
    cell.cellId = id;
    cell.value = value::CellValue::number(1);
    const std::string text = to_json_text(cell).value();
    EXPECT_EQ(text, R"({"cellId":)" + to_json_text(id).value() + R"(,"row":0,"col":0,"value":1.0})");
    EXPECT_EQ(from_json_str<CellData>(text).value(), cell) << text;
    EXPECT_EQ(json::from_json_value<CellData>(json::to_json_value(cell).value()).value(), cell) << text;
  }
}

TEST(CellDataJson, RefusesAnIdentityThatIsNoString) {
  EXPECT_EQ(error_of<CellData>(R"({"cellId": 5, "row": 1, "col": 0, "value": 1})"),
            "invalid type: integer `5`, expected a string at line 1 column 12");
  EXPECT_EQ(error_of<CellData>(R"([null, 1, 0, 1])"), "invalid type: null, expected a string at line 1 column 5");
  auto tree = json::parse_json_value(R"({"cellId": [], "row": 1, "col": 0, "value": 1})").value();
  EXPECT_EQ(json::from_json_value<CellData>(std::move(tree)).error().display(), "invalid type: sequence, expected a string");
}

TEST(SheetSnapshotJson, ReadsBothFormsAndSkipsUnknownKeys) {
  auto object = from_json_str<SheetSnapshot>(
      R"({"meta": {"nested": [1, {"x": null}]}, "id": "Sheet1", "name": "N", "rows": 10, "cols": 5, "cells": []})");
  auto array = from_json_str<SheetSnapshot>(R"(["Sheet1", "N", 10, 5, []])");
  ASSERT_TRUE(object.has_value()) << object.error().display();
  ASSERT_TRUE(array.has_value()) << array.error().display();
  EXPECT_EQ(*object, *array);
  EXPECT_EQ(object->id, "Sheet1");  // identities are checked by the document writer, not here
  EXPECT_EQ(object->rows, 10u);
  EXPECT_EQ(object->cols, 5u);
}

TEST(SheetSnapshotJson, RefusesWithTheReadersMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"id": "s", "name": "n", "cols": 1})", "missing field `rows` at line 1 column 35"},
      {R"({"id": "s", "name": "n", "rows": 1, "rows": 2, "cols": 1, "cells": []})",
       "duplicate field `rows` at line 1 column 42"},
      {R"(["s", "n", 1])", "invalid length 3, expected struct SheetSnapshot with 5 elements at line 1 column 13"},
      {R"(["s", "n", 1, 1, [], 7])", "trailing characters at line 1 column 22"},
      {R"({"id": "s", "name": "n", "rows": 2.0, "cols": 1, "cells": []})",
       "invalid type: floating point `2.0`, expected u32 at line 1 column 36"},
      {R"({"id": "s", "name": "n", "rows": null, "cols": 1, "cells": []})",
       "invalid type: null, expected u32 at line 1 column 37"},
      {R"(true)", "invalid type: boolean `true`, expected struct SheetSnapshot at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<SheetSnapshot>(c.text), c.message) << c.text;
}

TEST(WorkbookSnapshotJson, AbsentKeysTakeTheirDefaults) {
  for (const char* text : {R"({"sheets": []})", R"([[]])", R"({"sheets": [], "unknown": 1})"}) {
    auto read = from_json_str<WorkbookSnapshot>(text);
    ASSERT_TRUE(read.has_value()) << text << ": " << read.error().display();
    EXPECT_EQ(*read, WorkbookSnapshot{}) << text;
    EXPECT_FALSE(read->iterativeCalc);
    EXPECT_EQ(read->maxIterations, 100u);
    EXPECT_EQ(read->maxChange, 0.001);
    EXPECT_FALSE(read->calculationSettings.has_value());
  }
}

TEST(WorkbookSnapshotJson, RoundTripsAWorkbookWithEveryList) {
  const char* text =
      R"({"sheets":[{"id":"00000000000000000000000000000001","name":"S","rows":2,"cols":3,"cells":[)"
      R"({"cellId":"00000000000000000000000000000002","row":1,"col":2,"value":[[1.0,"a"],[true,null]]}]}],)"
      R"("namedRanges":[{"name":"n","scope":"Workbook","refers_to":{"template":"1","refs":[],)"
      R"("is_dynamic_array":false,"is_volatile":false}}],)"
      R"("tables":[{"name":"T","sheet":"00000000000000000000000000000001","start_row":0,"start_col":0,)"
      R"("end_row":1,"end_col":0,"columns":["a"],"has_headers":true,"has_totals":false}],)"
      R"("pivotTables":[],"dataTableRegions":[{"sheet":"S","startRow":0,"startCol":0,"endRow":1,"endCol":1}],)"
      R"("iterativeCalc":true,"maxIterations":7,"maxChange":0.5,)"
      R"("calculationSettings":{"enableIterativeCalculation":true,"maxIterations":7,"maxChange":0.5,)"
      R"("calcMode":"manual","fullPrecision":true,"r1c1Mode":false,"fullCalcOnLoad":false}})";
  auto read = from_json_str<WorkbookSnapshot>(text);
  ASSERT_TRUE(read.has_value()) << read.error().display();
  EXPECT_EQ(to_json_text(*read).value(), text);
}

TEST(WorkbookSnapshotJson, RefusesWithTheReadersMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({})", "missing field `sheets` at line 1 column 2"},
      {R"({"sheets": [], "sheets": []})", "duplicate field `sheets` at line 1 column 23"},
      {R"([])", "invalid length 0, expected struct WorkbookSnapshot with 9 elements at line 1 column 2"},
      {R"({"sheets": []} x)", "trailing characters at line 1 column 16"},
      {R"({"sheets": {}})", "invalid type: map, expected a sequence at line 1 column 11"},
      {R"({"sheets": [7]})", "invalid type: integer `7`, expected struct SheetSnapshot at line 1 column 13"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<WorkbookSnapshot>(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace zem::domain
