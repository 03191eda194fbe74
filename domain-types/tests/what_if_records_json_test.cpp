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

TEST(WhatIfRecordsJson, SolverRuns) {
  const std::string cell = R"("objective_cell":"00000000-0000-0000-0000-000000000001")";
  const std::string rest =
      R"("variables":[{"cell_id":"00000000-0000-0000-0000-000000000002","initial_value":1,"lower_bound":0}],)"
      R"("constraints":[{"LessEqual":{"cell_id":"c","value":5}}],"method":"BFGS")";
  auto params = from_json_str<SolverParams>("{" + cell + R"(,"objective":{"Target":5},)" + rest + "}");
  ASSERT_TRUE(params.has_value()) << params.error().display();
  EXPECT_EQ(params->objective, SolverObjective(5.0));
  EXPECT_EQ(params->method, SolverMethod::BFGS);
  ASSERT_EQ(params->variables.size(), 1u);
  EXPECT_EQ(params->variables[0].lower_bound, 0.0);
  EXPECT_EQ(std::get<LessEqualBound>(params->constraints[0]).value, 5.0);
  EXPECT_FALSE(params->max_time_ms.has_value());
  EXPECT_EQ(from_json_str<SolverParams>(to_json_text(*params).value()).value(), *params);

  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"{" + cell + R"(,"objective":"Minimize",)" + rest + "}", "read"},
      {"{" + cell + R"(,"objective":"Target",)" + rest + "}", "invalid type: unit variant, expected newtype variant"},
      {"{" + cell + R"(,"objective":"Maximize",)" + rest.substr(0, rest.size() - 6) + R"("bfgs")" + "}",
       "unknown variant `bfgs`, expected one of `Auto`, `RootFinding`, `NelderMead`, `BFGS`, `LBFGSB`, `Simplex`, "
       "`MixedInteger`, `GlobalEvolution`"},
      {R"({"objective_cell":"A1","objective":"Minimize",)" + rest + "}", "invalid length: expected length 32 for simple format, found 2"},
      {"{" + cell + R"(,"objective":"Minimize","variables":[],"constraints":[]})", "missing field `method`"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(error_of<SolverParams>(c.text)), c.message) << c.text;
}

}  // namespace
}  // namespace zem::domain
