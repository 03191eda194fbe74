#pragma once

// What query methods return and the settings methods exchange.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/binding_records.hpp"
#include "domain-types/src/object_bounds.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::domain {

struct CellPosition {
  std::string sheetId;
  std::string sheetName;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct FindResult {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::string address;
  std::string value;
  friend bool operator==(const FindResult&, const FindResult&) = default;
};

struct DataBinding {
  std::string id;
  std::string sheetId;
  std::string connectionId;
  std::vector<ColumnMapping> columnMappings;
  bool autoGenerateRows = true;
  std::int32_t headerRow = 0;
  std::int32_t dataStartRow = 1;
  bool preserveHeaderFormatting = true;
  std::optional<std::int64_t> lastRefresh;
  std::optional<std::uint32_t> lastRowCount;
  friend bool operator==(const DataBinding&, const DataBinding&) = default;
};

struct WorkbookProtectionOptions {
  bool structure = true;
  friend bool operator==(const WorkbookProtectionOptions&, const WorkbookProtectionOptions&) = default;
};

struct MergedRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const MergedRange&, const MergedRange&) = default;
};

struct RangeQueryCell {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::string cellId;
  value::CellValue value;
  std::optional<std::string> formula;
  std::optional<std::string> formatted;
  std::optional<json::JsonValue> format;
  std::optional<std::string> hyperlinkUrl;
  friend bool operator==(const RangeQueryCell&, const RangeQueryCell&) = default;
};

struct RangeQueryResult {
  std::vector<RangeQueryCell> cells;
  std::vector<MergedRange> merges;
  friend bool operator==(const RangeQueryResult&, const RangeQueryResult&) = default;
};

}  // namespace zem::domain
