#pragma once

// Checking one value against a column schema: its kind against the declared
// type, a coercion when it does not fit, then the schema's constraints.

#include <optional>
#include <vector>

#include "compute/core/crates/compute-schema/src/coercion.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/schema_constraints.hpp"
#include "domain-types/src/value_kind.hpp"

namespace zem::schema {

struct SchemaValidationResult {
  std::vector<domain::ValidationIssue> errors;
  std::optional<CoercedValue> coerced_value;  // set only after a successful coercion
  bool valid = true;
  domain::ValueKind inferred_type = domain::ValueKind::Any;
};

// Never fails: every finding is an issue.
SchemaValidationResult validate_against_schema(const value::CellValue& value, domain::ValueKind declared,
                                               const domain::SchemaConstraints* constraints);

// The coercion a declared type calls for.
Coerced coerce_to_kind(const value::CellValue& value, domain::ValueKind declared);

// The name messages use for a kind ("Percentage", "Url").
std::string_view value_kind_display(domain::ValueKind kind);

}  // namespace zem::schema
