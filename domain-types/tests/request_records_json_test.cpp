#include <gtest/gtest.h>

#include "domain-types/src/binding_requests_json.hpp"
#include "domain-types/src/cell_requests_json.hpp"
#include "domain-types/src/pivot_location_json.hpp"
#include "domain-types/src/range_records_json.hpp"
#include "domain-types/src/search_options_json.hpp"
#include "domain-types/src/sheet_storage_records_json.hpp"
#include "domain-types/tests/record_json_support.hpp"

namespace zem::domain {
namespace {

using testing::expect_reads;
using testing::expect_round_trip;

const std::string kId = "0123456789abcdef0123456789abcdef";

TEST(CellRequestsJson, ReadByTheCommonRules) {
  expect_reads<A1CellRef>({
      {R"({"row":0,"col":0,"rowAbsolute":true,"colAbsolute":false})", ""},
      {R"({"row":0,"col":0,"rowAbsolute":true})", "missing field `colAbsolute` at line 1 column 36"},
      {R"([0,0,true])", "invalid length 3, expected struct A1CellRef with 4 elements at line 1 column 10"},
      {R"([0,0,true,false,1])", "trailing characters at line 1 column 17"},
  });
  expect_reads<A1RangeRef>({
      {R"({"start":[0,0,false,false],"end":[1,1,true,true],"sheetName":null})", ""},
      {R"([[0,0,false,false],[1,1,true,true]])", "invalid length 2, expected struct A1RangeRef with 3 elements at line 1 column 35"},
  });
  expect_reads<BatchCellInput>({{"{}", ""}, {"[null,1,2]", "invalid length 3, expected struct BatchCellInput with 4 elements at line 1 column 10"}});
  expect_reads<BatchRangeRequest>({{R"({"startRow":1})", "missing field `sheetName` at line 1 column 14"}});
  expect_reads<CellEdit>({
      {R"({"sheetId":"s","cellId":"c","row":1,"col":2,"value":{"type":"error","value":"Na"}})", ""},
      {R"({"sheetId":"s","cellId":"c","row":1,"col":2})", "missing field `value` at line 1 column 44"},
      {R"({"sheetId":"s","cellId":"c","row":1,"col":2,"value":1,"value":2})", "duplicate field `value` at line 1 column 61"},
  });
  expect_reads<Viewport>({
      {"[0, 10, 0, 5]", ""},
      {R"({"startRow":-1,"endRow":0,"startCol":0,"endCol":0})", "invalid value: integer `-1`, expected u32 at line 1 column 14"},
  });
  EXPECT_EQ(deserialize_viewport("[0, 10, 0, 5]").value(), (Viewport{0, 10, 0, 5}));
  EXPECT_EQ(json::from_json_str<RecalcOptions>("{}").value(), RecalcOptions{});
  EXPECT_EQ(json::from_json_str<RecalcOptions>("[true]").value().iterative, true);
  EXPECT_EQ(json::from_json_str<RecalcOptions>(R"({"maxIterations":5})").value().maxIterations, 5u);
  EXPECT_EQ(deserialize_sign_check_options("{}").value(), SignCheckOptions{});
  EXPECT_EQ(deserialize_a1_cell_ref(R"([4,2,true,false])").value(), (A1CellRef{4, 2, true, false}));
  CellEdit edit{"s", "c", 1, 2, value::CellValue::text("x"), "=A1", std::nullopt};
  expect_round_trip(edit, R"({"sheetId":"s","cellId":"c","row":1,"col":2,"value":"x","formula":"=A1"})");
}

TEST(RangeRecordsJson, ReadListsOfRectangles) {
  expect_reads<RangePosRaw>({
      {R"({"sheet":")" + kId + R"(","start_row":0,"start_col":0,"end_row":1,"end_col":1})", ""},
      {R"({"sheet":"Sheet1","start_row":0,"start_col":0,"end_row":1,"end_col":1})",
       "invalid character: found `S` at 1 at line 1 column 17"},
      {R"([")" + kId + R"(",0,0,1])", "invalid length 4, expected struct RangePosRaw with 5 elements at line 1 column 42"},
  });
  const auto plain = range_pos_list_from_json_text(R"([{"sheet":")" + kId + R"(","start_row":0,"start_col":0,"end_row":1,"end_col":1}])");
  const auto urn = range_pos_list_from_json_text(
      R"([{"sheet":"urn:uuid:01234567-89AB-CDEF-0123-456789ABCDEF","start_row":0,"start_col":0,"end_row":1,"end_col":1}])");
  ASSERT_TRUE(plain.has_value() && urn.has_value());
  EXPECT_EQ(*plain, *urn);
  EXPECT_EQ(range_pos_list_from_json_text("{}").error().display(), "invalid type: map, expected a sequence at line 1 column 0");
  EXPECT_EQ(cell_id_ranges_from_json_text("null").value(), std::nullopt);
  EXPECT_TRUE(cell_id_ranges_from_json_text("[]").value()->empty());
  EXPECT_EQ(cell_id_ranges_from_json_text(R"([{"topLeftCellId":"a"}])").error().display(),
            "missing field `bottomRightCellId` at line 1 column 22");
  EXPECT_EQ(cell_id_ranges_from_json_text(R"([{"topLeftCellId":"a","topLeftCellId":"b"}])").error().display(),
            "duplicate field `topLeftCellId` at line 1 column 37");
  const auto cells = cell_data_list_from_json_text(R"([{"cellId":"c","row":0,"col":1,"value":2,"extra":[]},["d",4294967295,0,null]])");
  ASSERT_TRUE(cells.has_value()) << cells.error().display();
  EXPECT_EQ(cells->size(), 2u);
  // A fault in a later element gives the error and no list at all.
  EXPECT_EQ(cell_data_list_from_json_text(R"([["c",0,0,1],["d",-1,0,1]])").error().display(),
            "invalid value: integer `-1`, expected u32 at line 1 column 20");
  EXPECT_EQ(cell_data_list_from_json_text(R"([["c",0,0]])").error().display(),
            "invalid length 3, expected struct CellData with 7 elements at line 1 column 10");
  EXPECT_EQ(cell_data_list_from_json_text(R"([{"cellid":"c","row":0,"col":0,"value":1}])").error().display(),
            "missing field `cellId` at line 1 column 41");
}

TEST(SortFillRecordsJson, ReadCriteriaRangesAndVariables) {
  expect_reads<BridgeSortCriterion>({
      {R"({"column": 2, "direction": "desc", "sortBy": "value", "caseSensitive": false})", ""},
      {R"([2, "asc", "color", true])", ""},
      {R"({"column": 2, "direction": {"desc": null}, "sortBy": "icon", "caseSensitive": true})", ""},
      {R"({"column": 2, "direction": "desc", "sortBy": "value"})", "missing field `caseSensitive` at line 1 column 53"},
      {R"({"column": 2, "direction": "ascending"})", "unknown variant `ascending`, expected `asc` or `desc` at line 1 column 38"},
      {R"({"column": 2, "sortBy": "Value"})", "unknown variant `Value`, expected one of `value`, `color`, `icon` at line 1 column 31"},
  });
  EXPECT_TRUE(sort_criteria_from_json_text("[]").value().empty());
  EXPECT_EQ(sort_criteria_from_json_text("null").error().display(),
            "invalid type: null, expected a sequence at line 1 column 4");
  EXPECT_EQ(fill_range_spec_from_json_text(R"({"startRow": 0, "startCol": 0, "endRow": 0, "endCol": 0})").value(),
            BridgeFillRangeSpec{});
  EXPECT_EQ(fill_range_spec_from_json_text(R"({"startRow": 0, "startCol": 0, "endRow": -1, "endCol": 0})").error().display(),
            "invalid value: integer `-1`, expected u32 at line 1 column 43");
  const auto vars = solver_variables_from_json_text(
      R"([{"cell_id":")" + kId + R"(","initial_value":3,"lower_bound":null},[")" + kId + R"(",1.5,0,null]])");
  ASSERT_TRUE(vars.has_value()) << vars.error().display();
  EXPECT_EQ((*vars)[0].initial_value, 3.0);
  EXPECT_EQ((*vars)[0].lower_bound, std::nullopt);
  EXPECT_EQ((*vars)[1].lower_bound, 0.0);
  EXPECT_EQ((*vars)[0].cell_id, (*vars)[1].cell_id);
  EXPECT_FALSE(solver_variables_from_json_text(R"([{"cell_id":"A1","initial_value":3}])").has_value());
  EXPECT_EQ(solver_variables_from_json_text(R"([{"cell_id":")" + kId + R"(","initial_value":null}])").error().display(),
            "invalid type: null, expected f64 at line 1 column 67");
}

TEST(BindingRequestsJson, ReadWithTheirDefaults) {
  const auto created = json::from_json_str<CreateBindingInput>(R"({"connectionId":"c1"})");
  ASSERT_TRUE(created.has_value());
  EXPECT_TRUE(created->columnMappings.empty());
  EXPECT_EQ(created->headerRow, std::nullopt);
  EXPECT_EQ(json::from_json_str<CreateBindingInput>("{}").error().display(),
            "missing field `connectionId` at line 1 column 2");
  UpdateBindingFields header;
  header.headerRow = 2;
  EXPECT_EQ(json::from_json_str<UpdateBindingFields>(R"({"headerRow":2})").value(), header);
  EXPECT_EQ(json::from_json_str<BridgeSortOptions>(R"({"criteria":[]})").error().display(),
            "missing field `hasHeaders` at line 1 column 15");
  const std::string fill = R"({"sourceRange":[0,0,1,0],"targetRange":[0,0,9,0],"direction":"Down","mode":"sideways",)"
                           R"("includeFormulas":true,"includeValues":true,"includeFormats":false)";
  EXPECT_EQ(json::from_json_str<BridgeAutoFillRequest>(fill + "}").value().stepValue, 1.0);
  EXPECT_EQ(json::from_json_str<BridgeAutoFillRequest>(fill + R"(,"stepValue":2.5})").value().stepValue, 2.5);
  EXPECT_EQ(json::from_json_str<BridgeAutoFillRequest>(R"([[0,0,1,0],[0,0,9,0],"up","copy",true,true,true])")
                .value()
                .stepValue,
            1.0);
}

TEST(SearchOptionsJson, ReadOptionsAndWriteTheSortState) {
  expect_reads<FindInRangeOptions>({
      {R"({"text": "abc"})", ""},
      {R"(["abc", true])", ""},
      {"{}", "missing field `text` at line 1 column 2"},
      {"[]", "invalid length 0, expected struct FindInRangeOptions with 3 elements at line 1 column 2"},
      {R"({"text": "a", "text": "b"})", "duplicate field `text` at line 1 column 20"},
      {R"({"text": "a", "extra": [1, 2]})", ""},
  });
  expect_reads<RegexSearchOptions>({
      {R"({"patterns": []})", ""},
      {R"({"patterns": "x"})", "invalid type: string \"x\", expected a sequence at line 1 column 16"},
      {R"({"patterns": ["x"], "startRow": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 34"},
      {R"({"patterns": ["x"], "endCol": null})", ""},
  });
  EXPECT_EQ(deserialize_find_in_range_options(R"(["abc", true])").value(), (FindInRangeOptions{"abc", true, std::nullopt}));
  std::string out;
  serialize_sort_spec(std::nullopt, out);
  EXPECT_EQ(out, "null");
  out.clear();
  serialize_sort_spec(FilterSortState{"c\"1", SortDirection::desc, SortBy::color}, out);
  EXPECT_EQ(out, R"({"columnCellId":"c\"1","order":"desc","sortBy":"color"})");
  expect_reads<FilterSortState>({
      {out, ""},
      {R"({"columnCellId":"c","order":"DESC","sortBy":"value"})", "unknown variant `DESC`, expected `asc` or `desc` at line 1 column 34"},
      {R"(["c","asc"])", "invalid length 2, expected struct FilterSortState with 3 elements at line 1 column 11"},
  });
  expect_reads<FilterSortState>({
      {R"( {"x":[1,{}],"order":"desc","sortBy":"icon","columnCellId":"c"} )", ""},
      {R"({"order":{"desc":null},"sortBy":{"icon":null},"columnCellId":"c"})", ""},
      {R"(["c","desc","icon"])", ""},
      {R"({"order":"asc","sortBy":"value"})", "missing field `columnCellId` at line 1 column 32"},
      {R"({"columnCellId":"c","columnCellId":"d","order":"asc","sortBy":"value"})", "duplicate field `columnCellId` at line 1 column 34"},
      {R"({"columnCellId":7,"order":"asc","sortBy":"value"})", "invalid type: integer `7`, expected a string at line 1 column 17"},
      {R"(["c","asc","value",1])", "trailing characters at line 1 column 20"},
      {R"("c")", "invalid type: string \"c\", expected struct FilterSortState at line 1 column 3"},
      {R"({"columnCellId":"c","order":"asc","sortBy":"value"} x)", "trailing characters at line 1 column 53"},
      {R"({"columnCellId":"c","order":{"asc":{}},"sortBy":"value"})", "invalid type: map, expected unit at line 1 column 35"},
  });
  EXPECT_EQ(filter_sort_state_from_json_text(R"(["c","desc","icon"])").value(),
            (FilterSortState{"c", FilterSortOrder::desc, FilterSortBy::icon}));
}

TEST(PivotLocationJson, ReadsFromTextAndValueTrees) {
  expect_reads<OutputLocation>({
      {R"({"row": 4, "col": 0})", ""},
      {"[4, 0]", ""},
      {R"({"col": 0})", "missing field `row` at line 1 column 10"},
      {R"({"row": 4})", "missing field `col` at line 1 column 10"},
      {R"({"row": 1, "row": 2, "col": 0})", "duplicate field `row` at line 1 column 16"},
      {R"({"row": 4, "col": 0, "sheet": "x"})", ""},
      {R"({"row": 1.0, "col": 0})", "invalid type: floating point `1.0`, expected u32 at line 1 column 11"},
      {R"({"row": 4294967296, "col": 0})", "invalid value: integer `4294967296`, expected u32 at line 1 column 18"},
      {"[4]", "invalid length 1, expected struct OutputLocation with 2 elements at line 1 column 3"},
      {"[4, 0, 7]", "trailing characters at line 1 column 8"},
  });
  EXPECT_EQ(deserialize_output_location("[4, 0]").value(), (OutputLocation{4, 0}));
  EXPECT_EQ(output_location_from_json_value(json::parse_json_value(R"({"col":2,"row":1})").value()).value(),
            (OutputLocation{1, 2}));
  EXPECT_EQ(output_location_from_json_value(json::parse_json_value("[4]").value()).error().display(),
            "invalid length 1, expected struct OutputLocation with 2 elements");
  EXPECT_EQ(output_location_from_json_value(json::parse_json_value("[4,0,7]").value()).error().display(),
            "invalid length 3, expected fewer elements in array");
}

TEST(SheetStorageRecordsJson, ReadMergesAndProtection) {
  const std::string merge = R"({"topLeftId":"a","bottomRightId":"b","sr":0,"sc":0,"er":1,"ec":1})";
  expect_reads<StoredMerge>({
      {merge, ""},
      {R"({"topLeftId":"a","bottomRightId":"b","ord":null,"sr":0,"sc":0,"er":1,"ec":1,"x":1})", ""},
      {R"({"topLeftId":"a","bottomRightId":"b","sc":0,"er":1,"ec":1})", "missing field `sr` at line 1 column 58"},
      {R"({"topLeftId":"a","bottomRightId":"b","sr":0,"sr":0})", "duplicate field `sr` at line 1 column 48"},
      {R"({"sr":4294967296})", "invalid value: integer `4294967296`, expected u32 at line 1 column 16"},
      {"7", "invalid type: integer `7`, expected struct StoredMerge at line 1 column 1"},
  });
  EXPECT_EQ(stored_merge_from_str(R"(["a","b",3,0,0,1,1])").value(), (StoredMerge{"a", "b", 3, 0, 0, 1, 1}));
  EXPECT_EQ(stored_merge_from_str(R"(["a","b",3,0,0,1])").error().display(),
            "invalid length 6, expected struct StoredMerge with 7 elements at line 1 column 17");
  expect_round_trip(StoredMerge{"a", "b", std::nullopt, 1, 2, 3, 4},
                    R"({"topLeftId":"a","bottomRightId":"b","sr":1,"sc":2,"er":3,"ec":4})");
  std::string flags;
  for (const char* name : {"selectLocked", "selectUnlocked", "formatCells", "formatColumns", "formatRows",
                           "insertColumns", "insertRows", "insertHyperlinks", "deleteColumns", "deleteRows", "sort",
                           "autoFilter", "pivotTables", "objects", "scenarios"})
    flags += std::string(",\"") + name + "\":true";
  const auto protection = sheet_protection_from_str(R"({"isProtected":true)" + flags + "}");
  ASSERT_TRUE(protection.has_value()) << protection.error().display();
  EXPECT_EQ(protection->passwordHash, std::nullopt);
  EXPECT_TRUE(protection->scenarios);
  std::string without_sort = flags;
  without_sort.erase(without_sort.find(",\"sort\":true"), 12);
  EXPECT_EQ(sheet_protection_from_str(R"({"isProtected":true)" + without_sort + "}").error().message,
            "missing field `sort`");
}

}  // namespace
}  // namespace zem::domain
