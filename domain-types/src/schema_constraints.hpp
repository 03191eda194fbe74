#pragma once

// The checks a column or range schema asks of its values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/identity_range_schema_ref.hpp"

namespace zem::domain {

struct SchemaConstraints {
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> exclusiveMin;
  std::optional<double> exclusiveMax;
  std::optional<double> equal;
  std::optional<double> notEqual;
  std::optional<double> notBetweenMin;
  std::optional<double> notBetweenMax;
  std::optional<std::uint64_t> minLength;
  std::optional<std::uint64_t> maxLength;
  std::optional<std::string> pattern;
  std::optional<std::vector<std::string>> enumValues;  // "enum"
  bool required = false;
  // Kept and written back; the checks do not consult them.
  std::optional<bool> allowBlank;
  std::optional<IdentityRangeSchemaRef> enumSource;
  std::optional<std::string> enumSourceFormula;
  std::optional<bool> unique;
  std::optional<std::string> formula;
  friend bool operator==(const SchemaConstraints&, const SchemaConstraints&) = default;
};

}  // namespace zem::domain
