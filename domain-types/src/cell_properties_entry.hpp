#pragma once

#include <map>
#include <optional>
#include <string>

#include "domain-types/src/cell_format.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::domain {

// A cell's entry in its sheet's "properties" map: its own format and the
// annotations other replicas attach, carried through unchanged.
struct CellPropertiesEntry {
  std::optional<CellFormat> format;
  std::optional<std::string> provenance;
  std::optional<std::string> validation;
  std::optional<std::string> connection_id;
  std::map<std::string, json::JsonValue> extras;

  friend bool operator==(const CellPropertiesEntry&, const CellPropertiesEntry&) = default;
};

}  // namespace zem::domain
