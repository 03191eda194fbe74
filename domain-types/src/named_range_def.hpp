#pragma once

#include <optional>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "domain-types/src/named_range_scope.hpp"

namespace zem::domain {

// A defined name as a snapshot delivers it, its target in identity form.
struct NamedRangeDef {
  std::string name;
  NamedRangeScope scope;
  parser::IdentityFormula refers_to;
  std::optional<std::string> raw_expression;

  friend bool operator==(const NamedRangeDef&, const NamedRangeDef&) = default;
};

}  // namespace zem::domain
