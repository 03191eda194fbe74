#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/src/solver/src/solver_problem.hpp"
#include "domain-types/src/solve_reply_json.hpp"

namespace zem::core::solver {
namespace {

TEST(SolverProblem, DefaultsFollowTheMethod) {
  SolverParams params;
  params.variables = {{cell::CellId(1), 2.5, 0.0, std::nullopt}, {cell::CellId(2), -1, std::nullopt, 4.0}};
  SolverProblem p = build_solver_problem(params, DispatchMethod::NelderMead);
  EXPECT_EQ(p.initial_values, (std::vector<double>{2.5, -1}));
  EXPECT_EQ(p.f_tolerance, 1e-8);
  EXPECT_EQ(p.max_evaluations, 10000u);
  EXPECT_EQ(p.max_time_ms, 30000u);
  EXPECT_FALSE(p.seed.has_value());
  params.method = domain::SolverMethod::RootFinding;
  p = build_solver_problem(params, DispatchMethod::Auto);
  EXPECT_EQ(p.f_tolerance, 1e-6);
  EXPECT_EQ(p.max_evaluations, 100u);
  params.max_iterations = 0;
  params.max_time_ms = 0;
  params.precision = 1e-3;
  p = build_solver_problem(params, DispatchMethod::Auto);
  EXPECT_EQ(p.max_evaluations, 0u);
  EXPECT_EQ(p.max_time_ms, 0u);
  EXPECT_EQ(p.f_tolerance, 1e-3);
}

TEST(SolverProblem, MinimisedValuesBoundsAndBudget) {
  EXPECT_EQ(minimised_value(Minimize{}, 3), 3);
  EXPECT_EQ(minimised_value(Maximize{}, 5), -5);
  EXPECT_EQ(minimised_value(Target{10}, 9.5), 0.5);
  EXPECT_EQ(minimised_value(Minimize{}, NAN), INFINITY);
  EXPECT_EQ(minimised_value(Maximize{}, -INFINITY), INFINITY);

  std::vector<double> x{-5, NAN, 7, NAN};
  const BoundPair bounds[] = {{0.0, 1.0}, {2.0, std::nullopt}, {std::nullopt, 3.0}, {}};
  project_to_bounds(x, bounds);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(x[1], 2);
  EXPECT_EQ(x[2], 3);
  EXPECT_TRUE(std::isnan(x[3]));

  SolverProblem p;
  p.max_evaluations = 2;
  p.max_time_ms = 50;
  const auto start = SolverBudget::Clock::now();
  SolverBudget budget(p, start);
  EXPECT_EQ(budget.check(start), SolverBudget::Refusal::None);
  budget.count();
  budget.count();
  EXPECT_EQ(budget.check(start), SolverBudget::Refusal::Evaluations);
  p.max_evaluations = 0;
  SolverBudget timed(p, start);
  EXPECT_EQ(timed.check(start + std::chrono::milliseconds(49)), SolverBudget::Refusal::None);
  EXPECT_EQ(timed.check(start + std::chrono::milliseconds(50)), SolverBudget::Refusal::Time);
  EXPECT_EQ(timed.elapsed_ms(start - std::chrono::seconds(1)), 0u);
}

TEST(SolverProblem, ReplyKeysInOrderWithNullsForWhatIsNotThere) {
  SolverResult r{{3, 0.5}, "Converged after 12 iterations", 5, 40, 12, 7, true, SolverTermination::Converged};
  EXPECT_EQ(domain::serialize_solve_reply(solve_reply(r)),
            R"({"converged":true,"solution":[3.0,0.5],"objective_value":5.0,"evaluations":40,"iterations":12,)"
            R"("elapsed_ms":7,"termination":"Converged","message":"Converged after 12 iterations","dual_values":null})");
  r.objective_value = NAN;
  r.termination = SolverTermination::MaxEvaluations;
  const domain::SolveReply reply = solve_reply(r);
  EXPECT_FALSE(reply.objective_value.has_value());
  EXPECT_EQ(reply.termination, domain::TerminationReason::MaxIterations);
}

}  // namespace
}  // namespace zem::core::solver
