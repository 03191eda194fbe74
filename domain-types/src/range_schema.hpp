#pragma once

// A range schema: the data type, constraints, enforcement and messages that
// apply to ranges of a sheet named by cell identities.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/identity_range_schema_ref.hpp"
#include "domain-types/src/schema_constraints.hpp"
#include "domain-types/src/value_kind.hpp"

namespace zem::domain {

struct RangeSchemaDefinition {
  std::optional<ValueKind> type;
  std::optional<SchemaConstraints> constraints;
  friend bool operator==(const RangeSchemaDefinition&, const RangeSchemaDefinition&) = default;
};

// The error and the input message share one shape.
struct SchemaMessage {
  std::optional<std::string> title;
  std::optional<std::string> message;
  friend bool operator==(const SchemaMessage&, const SchemaMessage&) = default;
};
using ErrorMessage = SchemaMessage;
using InputMessage = SchemaMessage;

struct RangeSchemaUi {
  std::optional<bool> showDropdown;
  std::optional<ErrorMessage> errorMessage;
  std::optional<InputMessage> inputMessage;
  friend bool operator==(const RangeSchemaUi&, const RangeSchemaUi&) = default;
};

enum class SchemaEnforcement : unsigned char { none, info, warning, strict };

struct RangeSchema {
  std::string id;
  std::int64_t createdAt = 0;
  std::vector<IdentityRangeSchemaRef> ranges;
  RangeSchemaDefinition schema;
  std::optional<SchemaEnforcement> enforcement;
  std::optional<RangeSchemaUi> ui;
  friend bool operator==(const RangeSchema&, const RangeSchema&) = default;
};

}  // namespace zem::domain
