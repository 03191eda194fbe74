#pragma once

#include <optional>
#include <string>

namespace zem::domain {

// A range named by the identities of its start and end cells, kept as given.
struct IdentityRangeSchemaRef {
  std::string startId;
  std::string endId;
  std::optional<std::string> sheetId;
  friend bool operator==(const IdentityRangeSchemaRef&, const IdentityRangeSchemaRef&) = default;
};

}  // namespace zem::domain
