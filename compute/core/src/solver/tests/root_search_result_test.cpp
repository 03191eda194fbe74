#include "compute/core/src/solver/src/root_search_result.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zem::core::solver {
namespace {

TEST(RootSearchResult, CarriesTheRootAndTheVerdict) {
  const SolverResult found = root_search_result(true, 0.25, 1.5e-9, 12);
  EXPECT_EQ(found.solution, (std::vector<double>{0.25}));
  EXPECT_EQ(found.objective_value, 1.5e-9);
  EXPECT_EQ(found.elapsed_ms, 12u);
  EXPECT_EQ(found.evaluations, 0u);
  EXPECT_EQ(found.iterations, 0u);
  EXPECT_TRUE(found.converged);
  EXPECT_EQ(found.termination, SolverTermination::Converged);

  const SolverResult missed = root_search_result(false, -3, 0.5, 0);
  EXPECT_FALSE(missed.converged);
  EXPECT_EQ(missed.termination, SolverTermination::MaxEvaluations);
  EXPECT_EQ(missed.message, "Root not found (0 evals, best residual 5.00e-1)");
}

TEST(RootSearchResult, ResidualIsWrittenWithTwoDecimalsAndABareExponent) {
  struct Case {
    double residual;
    const char* text;
  };
  for (const Case& c : {Case{1.234e-5, "1.23e-5"}, Case{4, "4.00e0"}, Case{0, "0.00e0"}, Case{-2.5e12, "-2.50e12"},
                        Case{9.999e-6, "1.00e-5"}, Case{1e-300, "1.00e-300"}, Case{NAN, "NaN"}}) {
    EXPECT_EQ(root_search_result(true, 1, c.residual, 0).message,
              std::string("Root found (0 evals, residual ") + c.text + ")")
        << c.residual;
  }
}

}  // namespace
}  // namespace zem::core::solver
