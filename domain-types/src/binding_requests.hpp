#pragma once

// The arguments of the data-binding, sort and autofill methods.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/binding_records.hpp"
#include "domain-types/src/sort_fill_records.hpp"

namespace zem::domain {

// Absent members take their defaults when the binding is stored.
struct CreateBindingInput {
  std::string connectionId;
  std::vector<ColumnMapping> columnMappings;
  std::optional<bool> autoGenerateRows;
  std::optional<std::int32_t> headerRow;
  std::optional<std::int32_t> dataStartRow;
  std::optional<bool> preserveHeaderFormatting;
  friend bool operator==(const CreateBindingInput&, const CreateBindingInput&) = default;
};

// Each member given replaces the binding's value.
struct UpdateBindingFields {
  std::optional<std::string> connectionId;
  std::optional<std::vector<ColumnMapping>> columnMappings;
  std::optional<bool> autoGenerateRows;
  std::optional<std::int32_t> headerRow;
  std::optional<std::int32_t> dataStartRow;
  std::optional<bool> preserveHeaderFormatting;
  friend bool operator==(const UpdateBindingFields&, const UpdateBindingFields&) = default;
};

struct BridgeSortOptions {
  std::vector<BridgeSortCriterion> criteria;
  bool hasHeaders = false;
  friend bool operator==(const BridgeSortOptions&, const BridgeSortOptions&) = default;
};

// "direction" and "mode" are words the fill reads after lower-casing.
struct BridgeAutoFillRequest {
  BridgeFillRangeSpec sourceRange;
  BridgeFillRangeSpec targetRange;
  std::string direction;
  std::string mode;
  bool includeFormulas = false;
  bool includeValues = false;
  bool includeFormats = false;
  double stepValue = 1.0;
  friend bool operator==(const BridgeAutoFillRequest&, const BridgeAutoFillRequest&) = default;
};

}  // namespace zem::domain
