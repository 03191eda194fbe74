#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/enum_vocabularies_json.hpp"
#include "domain-types/src/what_if_records_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(WhatIfRecordsJson, GoalSeeksAndScenarios) {
  auto seek = from_json_str<GoalSeekParams>(
      R"({"formula_cell":"00000000000000000000000000000001","target":10,"input_cell":"00000000000000000000000000000002","initial_guess":1})");
  ASSERT_TRUE(seek.has_value()) << seek.error().display();
  EXPECT_EQ(seek->target, 10.0);
  EXPECT_FALSE(seek->max_iterations.has_value());
  EXPECT_FALSE(seek->precision.has_value());

  auto created = from_json_str<ScenarioCreateInput>(
      R"({"name":"Best","changingCells":["A1","B2"],"values":[1,"x",true,null,{"type":"error","value":"Div0"}],"createdBy":"me"})");
  ASSERT_TRUE(created.has_value()) << created.error().display();
  ASSERT_EQ(created->values.size(), 5u);
  EXPECT_EQ(created->values[1], value::CellValue::text("x"));
  EXPECT_TRUE(created->values[3].is_null());
  EXPECT_EQ(from_json_str<ScenarioUpdateInput>("{}").value(), ScenarioUpdateInput{});

  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"name":"Best","changingCells":["A1"]})", "missing field `values`"},
      {R"({"formula_cell":"a","target":"10","input_cell":"b","initial_guess":1})", "invalid type: string \"10\", expected f64"},
      {R"({"formula_cell":"a","target":1,"input_cell":"b"})", "missing field `initial_guess`"},
      {R"({"formula_cell":"a","target":1,"input_cell":"b","initial_guess":1,"max_iterations":-1})",
       "invalid value: integer `-1`, expected u32"},
  };
  for (const auto& c : cases) {
    const std::string got = c.text.starts_with(R"({"name")")
                                ? error_of<ScenarioCreateInput>(c.text)
                                : error_of<GoalSeekParams>(c.text);
    EXPECT_EQ(without_position(got), c.message) << c.text;
  }
  EXPECT_EQ(without_position(error_of<SolverObjective>(R"("Target")")),
            "invalid type: unit variant, expected newtype variant");
  EXPECT_EQ(without_position(error_of<SolverMethod>(R"("bfgs")")),
            "unknown variant `bfgs`, expected one of `Auto`, `RootFinding`, `NelderMead`, `BFGS`, `LBFGSB`, `Simplex`, "
            "`MixedInteger`, `GlobalEvolution`");
  EXPECT_EQ(without_position(error_of<SolverObjective>(R"("Goal")")),
            "unknown variant `Goal`, expected one of `Target`, `Minimize`, `Maximize`");
}

}  // namespace
}  // namespace zem::domain
