#pragma once

// Small records inside the sort, fill and solver arguments.

#include <cstdint>
#include <optional>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

enum class SortDirection { asc, desc };
enum class SortBy { value, color, icon };

struct BridgeSortCriterion {
  std::uint32_t column = 0;
  SortDirection direction = SortDirection::asc;
  SortBy sortBy = SortBy::value;
  bool caseSensitive = false;
  friend bool operator==(const BridgeSortCriterion&, const BridgeSortCriterion&) = default;
};

// Inclusive, zero-based.
struct BridgeFillRangeSpec {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const BridgeFillRangeSpec&, const BridgeFillRangeSpec&) = default;
};

// One decision variable of the solver; keys in snake_case.
struct Variable {
  cell::CellId cell_id;
  double initial_value = 0;
  std::optional<double> lower_bound;
  std::optional<double> upper_bound;
  friend bool operator==(const Variable&, const Variable&) = default;
};

}  // namespace zem::domain
