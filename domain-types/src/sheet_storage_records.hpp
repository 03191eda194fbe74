#pragma once

// Records a sheet keeps in the shared document as JSON text.

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

// A merged range by the identities of its corner cells, with the positions
// and ordinal it had when written.
struct StoredMerge {
  std::string topLeftId;
  std::string bottomRightId;
  std::optional<std::uint32_t> ord;
  std::uint32_t sr = 0;
  std::uint32_t sc = 0;
  std::uint32_t er = 0;
  std::uint32_t ec = 0;
  friend bool operator==(const StoredMerge&, const StoredMerge&) = default;
};

struct SheetProtection {
  bool isProtected = false;
  std::optional<std::string> passwordHash;
  std::optional<std::string> algorithmName;
  std::optional<std::string> saltValue;
  std::optional<std::uint32_t> spinCount;
  bool selectLocked = false;
  bool selectUnlocked = false;
  bool formatCells = false;
  bool formatColumns = false;
  bool formatRows = false;
  bool insertColumns = false;
  bool insertRows = false;
  bool insertHyperlinks = false;
  bool deleteColumns = false;
  bool deleteRows = false;
  bool sort = false;
  bool autoFilter = false;
  bool pivotTables = false;
  bool objects = false;
  bool scenarios = false;
  friend bool operator==(const SheetProtection&, const SheetProtection&) = default;
};

}  // namespace zem::domain
