#pragma once

// The options and the report of the sign check, which flags numbers whose
// sign disagrees with most of their neighbours.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zem::domain {

struct SignCheckOptions {
  // "row", "column" or "both"; none means "column".
  std::optional<std::string> axis;
  // Neighbours taken on each side along each axis; none means 3.
  std::optional<std::uint32_t> window;

  friend bool operator==(const SignCheckOptions&, const SignCheckOptions&) = default;
};

struct SignNeighbor {
  std::string cell;
  double value = 0;

  friend bool operator==(const SignNeighbor&, const SignNeighbor&) = default;
};

struct SignAnomaly {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::string cell;
  double value = 0;
  // The share of neighbours of the other sign, above one half.
  double disagreement = 0;
  std::vector<SignNeighbor> neighbors;

  friend bool operator==(const SignAnomaly&, const SignAnomaly&) = default;
};

struct SignCheckReport {
  std::uint32_t cellsChecked = 0;
  std::vector<SignAnomaly> anomalies;

  friend bool operator==(const SignCheckReport&, const SignCheckReport&) = default;
};

}  // namespace zem::domain
