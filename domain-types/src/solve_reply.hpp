#pragma once

// The reply of a solve request, as the host receives it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zem::domain {

// How a solve stopped, written by these names.
enum class TerminationReason : unsigned char {
  Converged,
  MaxIterations,
  MaxTime,
  Stagnation,
  Unbounded,
  Infeasible,
  NumericalError,
  RequiresPython,
};

struct SolveReply {
  bool converged = false;
  std::vector<double> solution;
  std::optional<double> objective_value;  // null when not finite
  std::uint32_t evaluations = 0;
  std::uint32_t iterations = 0;
  std::uint32_t elapsed_ms = 0;
  TerminationReason termination = TerminationReason::Converged;
  std::string message;
  std::optional<std::vector<double>> dual_values;  // always null
  friend bool operator==(const SolveReply&, const SolveReply&) = default;
};

}  // namespace zem::domain
