#include "compute/core/src/solver/src/solver_problem.hpp"

#include <cmath>

namespace zem::core::solver {

SolverProblem build_solver_problem(const SolverParams& params, DispatchMethod method) {
  const bool root_finding = params.method == domain::SolverMethod::RootFinding;
  SolverProblem p;
  p.objective = params.objective;
  for (const domain::Variable& v : params.variables) {
    p.initial_values.push_back(v.initial_value);
    p.bounds.push_back({v.lower_bound, v.upper_bound});
  }
  p.f_tolerance = params.precision.value_or(root_finding ? 1e-6 : 1e-8);
  p.max_evaluations = params.max_iterations.value_or(root_finding ? 100 : 10000);
  p.max_time_ms = params.max_time_ms.value_or(30000);
  p.method = method;
  return p;
}

double minimised_value(const ObjectiveSense& sense, double v) {
  double m = v;
  if (std::holds_alternative<Maximize>(sense)) m = -v;
  if (const Target* t = std::get_if<Target>(&sense)) m = std::fabs(v - t->value);
  return std::isfinite(m) ? m : INFINITY;
}

void project_to_bounds(std::span<double> x, std::span<const BoundPair> bounds) {
  for (std::size_t i = 0; i < x.size() && i < bounds.size(); ++i) {
    if (const auto& lo = bounds[i].lower) x[i] = std::isnan(x[i]) ? *lo : std::max(x[i], *lo);
    if (const auto& hi = bounds[i].upper) x[i] = std::isnan(x[i]) ? *hi : std::min(x[i], *hi);
  }
}

std::uint32_t SolverBudget::elapsed_ms(Clock::time_point now) const {
  if (now < start_) return 0;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count();
  return std::uint32_t(std::min<std::int64_t>(ms, UINT32_MAX));
}

SolverBudget::Refusal SolverBudget::check(Clock::time_point now) const {
  if (max_evaluations_ != 0 && evaluations_ >= max_evaluations_) return Refusal::Evaluations;
  if (max_time_ms_ != 0 && elapsed_ms(now) >= max_time_ms_) return Refusal::Time;
  return Refusal::None;
}

domain::TerminationReason termination_reason(SolverTermination t) {
  switch (t) {
    case SolverTermination::Converged: return domain::TerminationReason::Converged;
    case SolverTermination::MaxEvaluations: return domain::TerminationReason::MaxIterations;
    case SolverTermination::MaxTime: return domain::TerminationReason::MaxTime;
    case SolverTermination::Stagnation: return domain::TerminationReason::Stagnation;
    case SolverTermination::NumericalError: return domain::TerminationReason::NumericalError;
  }
  return domain::TerminationReason::NumericalError;
}

domain::SolveReply solve_reply(const SolverResult& result) {
  domain::SolveReply reply;
  reply.converged = result.converged;
  reply.solution = result.solution;
  if (std::isfinite(result.objective_value)) reply.objective_value = result.objective_value;
  reply.evaluations = result.evaluations;
  reply.iterations = result.iterations;
  reply.elapsed_ms = result.elapsed_ms;
  reply.termination = termination_reason(result.termination);
  reply.message = result.message;
  return reply;
}

}  // namespace zem::core::solver
