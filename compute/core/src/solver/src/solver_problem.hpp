#pragma once

// What every solver method shares: the request as the solver reads it, the
// problem the methods read, the value they minimise, the bounds they keep
// to, the evaluation budget and time limit, and the result they return with
// the reply made from it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/enum_vocabularies.hpp"
#include "domain-types/src/solve_reply.hpp"
#include "domain-types/src/sort_fill_records.hpp"

namespace zem::core::solver {

struct Minimize {};
struct Maximize {};
struct Target {
  double value = 0;
};
using ObjectiveSense = std::variant<Minimize, Maximize, Target>;

struct SolverParams {
  cell::CellId objective_cell;
  ObjectiveSense objective;
  std::vector<domain::Variable> variables;  // the order of every solution vector
  std::vector<domain::Constraint> constraints;
  domain::SolverMethod method = domain::SolverMethod::Auto;
  std::optional<std::uint32_t> max_iterations;
  std::optional<std::uint32_t> max_time_ms;
  std::optional<double> precision;
};

struct BoundPair {
  std::optional<double> lower;
  std::optional<double> upper;
};

enum class DispatchMethod : unsigned char { Auto, NelderMead, BFGS, LBFGSB, DifferentialEvolution };

struct SolverProblem {
  std::optional<std::uint64_t> seed;
  ObjectiveSense objective;
  std::vector<double> initial_values;
  std::vector<BoundPair> bounds;
  double x_tolerance = 1e-8;
  double f_tolerance = 1e-8;
  double g_tolerance = 1e-5;
  double max_step = 0.001;
  std::uint32_t max_evaluations = 10000;  // 0: no limit
  std::uint32_t max_time_ms = 30000;      // 0: no limit
  DispatchMethod method = DispatchMethod::Auto;
};

SolverProblem build_solver_problem(const SolverParams& params, DispatchMethod method);

// The value the methods minimise from the objective cell's value v: v, -v or
// |v - target|; anything not finite is the worst, +infinity.
double minimised_value(const ObjectiveSense& sense, double v);

// A trial point moved into its box; a NaN component takes the bound it meets.
void project_to_bounds(std::span<double> x, std::span<const BoundPair> bounds);

// Counts evaluations and time since the method started; a refused
// evaluation stops the method. Limits are tested only between evaluations.
class SolverBudget {
 public:
  using Clock = std::chrono::steady_clock;
  explicit SolverBudget(const SolverProblem& problem, Clock::time_point start = Clock::now())
      : max_evaluations_(problem.max_evaluations), max_time_ms_(problem.max_time_ms), start_(start) {}

  enum class Refusal : unsigned char { None, Evaluations, Time };
  // Whether one more evaluation may run, given the clock's reading now.
  Refusal check(Clock::time_point now = Clock::now()) const;
  void count() { ++evaluations_; }
  std::uint32_t evaluations() const { return evaluations_; }
  std::uint32_t elapsed_ms(Clock::time_point now = Clock::now()) const;

 private:
  std::uint32_t max_evaluations_;
  std::uint32_t max_time_ms_;
  Clock::time_point start_;
  std::uint32_t evaluations_ = 0;
};

enum class SolverTermination : unsigned char { Converged, MaxEvaluations, MaxTime, Stagnation, NumericalError };

struct SolverResult {
  std::vector<double> solution;
  std::string message;
  double objective_value = 0;  // the objective cell's own value; NaN when it has none
  std::uint32_t evaluations = 0;
  std::uint32_t iterations = 0;
  std::uint32_t elapsed_ms = 0;
  bool converged = false;
  SolverTermination termination = SolverTermination::Converged;
};

domain::TerminationReason termination_reason(SolverTermination t);
domain::SolveReply solve_reply(const SolverResult& result);

}  // namespace zem::core::solver
