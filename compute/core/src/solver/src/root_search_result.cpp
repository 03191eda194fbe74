#include "compute/core/src/solver/src/root_search_result.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace zem::core::solver {

namespace {

// Two decimals and a bare exponent: 1.23e-5, 4.00e0.
std::string scientific(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2e", v);
  std::string text(buffer);
  const std::size_t e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1));
  return text.substr(0, e + 1) + std::to_string(exponent);
}

}  // namespace

SolverResult root_search_result(bool converged, double x, double residual, std::uint32_t elapsed_ms) {
  SolverResult result;
  result.solution = {x};
  const std::string shown = scientific(residual);
  result.message = converged ? fmt::format("Root found ({} evals, residual {})", 0, shown)
                             : fmt::format("Root not found ({} evals, best residual {})", 0, shown);
  result.objective_value = residual;
  result.elapsed_ms = elapsed_ms;
  result.converged = converged;
  result.termination = converged ? SolverTermination::Converged : SolverTermination::MaxEvaluations;
  return result;
}

}  // namespace zem::core::solver
