#pragma once

// Records that travel inside data bindings and column schemas.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace zem::domain {

// One sheet column of a data binding and where its values come from.
struct ColumnMapping {
  std::uint32_t columnIndex = 0;
  std::string dataPath;
  std::optional<std::string> headerText;
  friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

enum class DistributionType { normal, uniform, triangular, lognormal, beta, exponential };

// The distribution a column schema declares for its values.
struct DistributionConfig {
  DistributionType type = DistributionType::normal;
  std::unordered_map<std::string, double> params;
  friend bool operator==(const DistributionConfig&, const DistributionConfig&) = default;
};

}  // namespace zem::domain
