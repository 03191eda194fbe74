#pragma once

// A pivot table's definition as its sheet stores it. Placement, geometry and
// times are typed; the field, placement and filter lists and the layout,
// style, data options and calculated fields are kept as the JSON they were
// given, for the pivot engine to read.

#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/pivot_location.hpp"
#include "domain-types/src/sheet_range.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::domain {

struct PivotTableConfig {
  std::string id;
  std::string name;
  std::string sourceSheetName;
  std::string outputSheetName;
  SheetRange sourceRange;
  OutputLocation outputLocation;
  std::vector<json::JsonValue> fields;
  std::vector<json::JsonValue> placements;
  std::vector<json::JsonValue> filters;
  std::optional<json::JsonValue> layout;
  std::optional<json::JsonValue> style;
  std::optional<json::JsonValue> dataOptions;
  std::optional<double> createdAt;  // milliseconds since the Unix epoch
  std::optional<double> updatedAt;
  std::optional<std::vector<json::JsonValue>> calculatedFields;

  friend bool operator==(const PivotTableConfig&, const PivotTableConfig&) = default;
};

}  // namespace zem::domain
