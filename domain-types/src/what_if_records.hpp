#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/enum_vocabularies.hpp"
#include "domain-types/src/sort_fill_records.hpp"

namespace zem::domain {

// A goal seek: vary input_cell until formula_cell reaches target. Absent
// limits take the goal seek's own defaults.
struct GoalSeekParams {
  std::string formula_cell;
  double target = 0;
  std::string input_cell;
  double initial_guess = 0;
  std::optional<std::uint32_t> max_iterations;
  std::optional<double> precision;
  std::optional<double> max_change;

  friend bool operator==(const GoalSeekParams&, const GoalSeekParams&) = default;
};

// A solver run: the objective cell is read as an identity, so a malformed one
// fails the read.
struct SolverParams {
  cell::CellId objective_cell;
  SolverObjective objective;
  std::vector<Variable> variables;
  std::vector<Constraint> constraints;
  SolverMethod method = SolverMethod::Auto;
  std::optional<double> precision;
  std::optional<std::uint32_t> max_iterations;
  std::optional<std::uint32_t> max_time_ms;

  friend bool operator==(const SolverParams&, const SolverParams&) = default;
};

struct ScenarioCreateInput {
  std::string name;
  std::vector<std::string> changingCells;
  std::vector<value::CellValue> values;
  std::optional<std::string> comment;
  std::optional<std::string> createdBy;

  friend bool operator==(const ScenarioCreateInput&, const ScenarioCreateInput&) = default;
};

// Only the members given change the scenario.
struct ScenarioUpdateInput {
  std::optional<std::string> name;
  std::optional<std::vector<std::string>> changingCells;
  std::optional<std::vector<value::CellValue>> values;
  std::optional<std::string> comment;

  friend bool operator==(const ScenarioUpdateInput&, const ScenarioUpdateInput&) = default;
};

}  // namespace zem::domain
