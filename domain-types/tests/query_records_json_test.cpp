#include <gtest/gtest.h>

#include <cmath>

#include "domain-types/src/query_records_json.hpp"
#include "domain-types/tests/record_json_support.hpp"

namespace zem::domain {
namespace {

using testing::expect_reads;
using testing::expect_round_trip;

TEST(QueryRecordsJson, WriteAbsentMembersAsNullAndReadBackEqual) {
  expect_round_trip(CellPosition{"s", "Sheet1", 3, 4}, R"({"sheetId":"s","sheetName":"Sheet1","row":3,"col":4})");
  expect_round_trip(FindResult{1, 2, "C2", "x"}, R"({"row":1,"col":2,"address":"C2","value":"x"})");
  DataBinding binding{"sdb-1", "s", "conn", {{2, "a.b", std::nullopt}}};
  expect_round_trip(binding,
                    R"({"id":"sdb-1","sheetId":"s","connectionId":"conn","columnMappings":[{"columnIndex":2,)"
                    R"("dataPath":"a.b","headerText":null}],"autoGenerateRows":true,"headerRow":0,"dataStartRow":1,)"
                    R"("preserveHeaderFormatting":true,"lastRefresh":null,"lastRowCount":null})");
  expect_round_trip(WorkbookProtectionOptions{false}, R"({"structure":false})");
  expect_round_trip(RangeQueryResult{}, R"({"cells":[],"merges":[]})");
  RangeQueryCell cell{0, 1, "c", value::CellValue::number(2)};
  cell.formatted = "2.00";
  expect_round_trip(RangeQueryResult{{cell}, {{0, 0, 1, 1}}},
                    R"({"cells":[{"row":0,"col":1,"cellId":"c","value":2.0,"formatted":"2.00"}],)"
                    R"("merges":[{"startRow":0,"startCol":0,"endRow":1,"endCol":1}]})");
  expect_round_trip(SignCheckReport{4, {{1, 1, "B2", -3, 1, {{"B1", 2}}}}},
                    R"({"cellsChecked":4,"anomalies":[{"row":1,"col":1,"cell":"B2","value":-3.0,"disagreement":1.0,)"
                    R"("neighbors":[{"cell":"B1","value":2.0}]}]})");
  EXPECT_EQ(json::to_json_text(ObjectBounds{0, 0, 1, 1, NAN}).value(),
            R"({"x":0.0,"y":0.0,"width":1.0,"height":1.0,"rotation":null})");
}

TEST(QueryRecordsJson, SettingsReadersApplyDefaults) {
  EXPECT_EQ(deserialize_calculation_settings("{}").value(), CalculationSettings{});
  auto manual = deserialize_calculation_settings(R"([true,5,0.5,"manual"])");
  ASSERT_TRUE(manual.has_value()) << manual.error().display();
  EXPECT_EQ(manual->calcMode, CalcMode::Manual);
  EXPECT_EQ(manual->maxIterations, 5u);
  EXPECT_TRUE(manual->fullPrecision);
  EXPECT_EQ(deserialize_calculation_settings(R"({"calcMode":"Manual"})").error().display(),
            "unknown variant `Manual`, expected one of `auto`, `autoNoTable`, `manual` at line 1 column 20");
  EXPECT_EQ(deserialize_calculation_settings(R"({"r1c1Mode":true,"r1c1Mode":true})").error().display(),
            "duplicate field `r1c1Mode` at line 1 column 27");
  EXPECT_EQ(workbook_protection_options_from_json_text("null").value(), std::nullopt);
  EXPECT_EQ(workbook_protection_options_from_json_text("{}").value(), WorkbookProtectionOptions{true});
  EXPECT_EQ(workbook_protection_options_from_json_text("[false]").value(), WorkbookProtectionOptions{false});
  EXPECT_EQ(workbook_protection_options_from_json_text(R"({"structure":false,"structure":true})").error().display(),
            "duplicate field `structure` at line 1 column 30");
}

TEST(BindingRecordsJson, ColumnMappingsFollowTheReadingRules) {
  expect_reads<ColumnMapping>({
      {R"({"columnIndex": 0, "dataPath": "a.b"})", ""},
      {R"({"columnIndex": 0, "dataPath": "a.b", "headerText": null})", ""},
      {R"([3, "x", null])", ""},
      {R"({"dataPath": "x"})", "missing field `columnIndex` at line 1 column 17"},
      {R"({"columnIndex": 1})", "missing field `dataPath` at line 1 column 18"},
      {R"([3, "x"])", "invalid length 2, expected struct ColumnMapping with 3 elements at line 1 column 8"},
      {R"([3, "x", null, 1])", "trailing characters at line 1 column 16"},
      {R"({"columnIndex": -1, "dataPath": "x"})", "invalid value: integer `-1`, expected u32 at line 1 column 18"},
      {R"({"columnIndex": 1.5, "dataPath": "x"})", "invalid type: floating point `1.5`, expected u32 at line 1 column 19"},
      {R"(7)", "invalid type: integer `7`, expected struct ColumnMapping at line 1 column 1"},
  });
  EXPECT_TRUE(stored_column_mappings_from_json_text(" [] ").value().empty());
  EXPECT_EQ(stored_column_mappings_from_json_text("[] x").error().display(), "trailing characters at line 1 column 4");
  EXPECT_EQ(stored_column_mappings_from_json_text("null").error().display(),
            "invalid type: null, expected a sequence at line 1 column 4");
}

TEST(BindingRecordsJson, DistributionConfigsReadTheirFamilyAndParameters) {
  auto beta = distribution_config_from_json_text(R"({"type": "beta", "params": {"alpha": 2, "beta": 5}})");
  ASSERT_TRUE(beta.has_value() && beta->has_value());
  EXPECT_EQ((*beta)->type, DistributionType::beta);
  EXPECT_EQ((*beta)->params.at("alpha"), 2.0);
  auto uniform = distribution_config_from_json_text(R"({"type": {"uniform": null}, "params": {"min": 0, "max": 1}})");
  ASSERT_TRUE(uniform.has_value());
  EXPECT_EQ((*uniform)->type, DistributionType::uniform);
  EXPECT_EQ((*distribution_config_from_json_text(R"({"params": {"a": 1, "a": 2}, "type": "normal"})"))->params.at("a"),
            2.0);
  EXPECT_EQ(distribution_config_from_json_text("null").value(), std::nullopt);
  EXPECT_EQ(distribution_config_from_json_text(R"({"type": "Normal", "params": {}})").error().display(),
            "unknown variant `Normal`, expected one of `normal`, `uniform`, `triangular`, `lognormal`, `beta`, "
            "`exponential` at line 1 column 17");
  EXPECT_EQ(distribution_config_from_json_text(R"({"type": "normal"})").error().display(),
            "missing field `params` at line 1 column 18");
  EXPECT_EQ(distribution_config_from_json_text(R"(["normal"])").error().display(),
            "invalid length 1, expected struct DistributionConfig with 2 elements at line 1 column 10");
}

}  // namespace
}  // namespace zem::domain
