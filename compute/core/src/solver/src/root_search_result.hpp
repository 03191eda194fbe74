#pragma once

// The result a one-variable root search reports: the financial functions'
// rate searches, goal seeking and the solver's root finding share it.

#include <cstdint>

#include "compute/core/src/solver/src/solver_problem.hpp"

namespace zem::core::solver {

// One solution element x, the residual as the objective value, no counts.
SolverResult root_search_result(bool converged, double x, double residual, std::uint32_t elapsed_ms);

}  // namespace zem::core::solver
