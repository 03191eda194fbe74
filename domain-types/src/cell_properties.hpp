#pragma once

#include <optional>
#include <string>

#include "domain-types/src/cell_format.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::domain {

// One cell's entry in its sheet's "properties" map: its own format layer and
// the annotations other replicas attach to it, carried through every rewrite.
struct CellProperties {
  std::optional<CellFormat> format;
  std::optional<std::string> provenance;
  std::optional<std::string> validation;
  std::optional<std::string> connection_id;
  // Further members by key, each once; their order carries no meaning.
  json::JsonValue::Object extras;

  bool empty() const { return !format && !provenance && !validation && !connection_id && extras.empty(); }
  friend bool operator==(const CellProperties&, const CellProperties&) = default;
};

}  // namespace zem::domain
