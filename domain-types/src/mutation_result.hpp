#pragma once

// What a changing operation reports: the recalculation that followed and every
// kind of workbook change it made, by family.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain-types/src/floating_object.hpp"
#include "domain-types/src/object_bounds.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/unions.hpp"

namespace zem::domain {

enum class ChangeKind { Set, Removed };

// Written "row" or "col".
enum class ChangeAxis { row, col };

struct PropertyChange {
  std::string sheetId;
  std::string cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  ChangeKind kind = ChangeKind::Set;
  std::optional<json::JsonValue> format;
  friend bool operator==(const PropertyChange&, const PropertyChange&) = default;
};

struct DimensionChange {
  std::string sheetId;
  ChangeAxis axis = ChangeAxis::row;
  std::uint32_t index = 0;
  ChangeKind kind = ChangeKind::Set;
  std::optional<double> size;
  friend bool operator==(const DimensionChange&, const DimensionChange&) = default;
};

struct MergeChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const MergeChange&, const MergeChange&) = default;
};

struct VisibilityChange {
  std::string sheetId;
  ChangeAxis axis = ChangeAxis::row;
  std::uint32_t index = 0;
  bool hidden = false;
  friend bool operator==(const VisibilityChange&, const VisibilityChange&) = default;
};

// Comments and sparklines change one cell.
struct CellChange {
  std::string sheetId;
  std::string cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};
using CommentChange = CellChange;
using SparklineChange = CellChange;

struct FilterChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const FilterChange&, const FilterChange&) = default;
};

struct TableChange {
  std::string name;
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const TableChange&, const TableChange&) = default;
};

enum class SheetChangeField { name, tabColor, sheet, order, hidden, frozen, visibility };

struct SheetChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  SheetChangeField field = SheetChangeField::name;
  std::optional<std::string> name;
  std::optional<std::string> oldName;
  std::optional<std::int32_t> index;
  std::optional<std::int32_t> oldIndex;
  std::optional<bool> hidden;
  std::optional<std::string> sourceSheetId;
  std::optional<std::uint32_t> frozenRows;
  std::optional<std::uint32_t> oldFrozenRows;
  std::optional<std::uint32_t> frozenCols;
  std::optional<std::uint32_t> oldFrozenCols;
  std::optional<std::string> color;
  std::optional<std::string> oldColor;
  friend bool operator==(const SheetChange&, const SheetChange&) = default;
};

struct SettingsChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  std::string changedKey;
  json::JsonValue settings;
  friend bool operator==(const SettingsChange&, const SettingsChange&) = default;
};

struct CfChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  std::optional<std::string> ruleId;
  friend bool operator==(const CfChange&, const CfChange&) = default;
};

struct NamedRangeChange {
  std::string name;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const NamedRangeChange&, const NamedRangeChange&) = default;
};

struct GroupingChange {
  std::string sheetId;
  ChangeAxis axis = ChangeAxis::row;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const GroupingChange&, const GroupingChange&) = default;
};

struct SortingChange {
  std::string sheetId;
  ChangeKind kind = ChangeKind::Set;
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  std::uint32_t rowsMoved = 0;
  friend bool operator==(const SortingChange&, const SortingChange&) = default;
};

enum class StructureChangeType { insertRows, deleteRows, insertCols, deleteCols };

struct StructureChangeEntry {
  std::string sheetId;
  StructureChangeType changeType = StructureChangeType::insertRows;
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  friend bool operator==(const StructureChangeEntry&, const StructureChangeEntry&) = default;
};

struct ObjectCreated : json::Unit {};
struct ObjectUpdated {
  std::vector<std::string> changed_fields;
  friend bool operator==(const ObjectUpdated&, const ObjectUpdated&) = default;
};
struct ObjectRemoved : json::Unit {};

// Tagged by "type".
struct FloatingObjectChangeKind : std::variant<ObjectCreated, ObjectUpdated, ObjectRemoved> {
  using variant::variant;
};

struct FloatingObjectChange {
  std::string sheetId;
  std::string objectId;
  FloatingObjectChangeKind kind;
  std::optional<FloatingObjectType> objectType;
  // The object's record as its writer put it.
  std::optional<json::JsonValue> data;
  std::optional<ObjectBounds> bounds;
  friend bool operator==(const FloatingObjectChange&, const FloatingObjectChange&) = default;
};

struct PivotChange {
  std::string sheetId;
  std::string pivotId;
  ChangeKind kind = ChangeKind::Set;
  friend bool operator==(const PivotChange&, const PivotChange&) = default;
};

struct MutationResult {
  RecalcResult recalc;
  std::vector<PropertyChange> propertyChanges;
  std::vector<DimensionChange> dimensionChanges;
  std::vector<MergeChange> mergeChanges;
  std::vector<VisibilityChange> visibilityChanges;
  std::vector<CommentChange> commentChanges;
  std::vector<FilterChange> filterChanges;
  std::vector<TableChange> tableChanges;
  std::vector<SheetChange> sheetChanges;
  std::vector<SettingsChange> settingsChanges;
  std::vector<CfChange> cfChanges;
  std::vector<NamedRangeChange> namedRangeChanges;
  std::vector<GroupingChange> groupingChanges;
  std::vector<SparklineChange> sparklineChanges;
  std::vector<SortingChange> sortingChanges;
  std::vector<StructureChangeEntry> structureChanges;
  std::vector<FloatingObjectChange> floatingObjectChanges;
  std::vector<FloatingObjectChange> floatingObjectGroupChanges;
  std::vector<PivotChange> pivotChanges;
  std::optional<std::string> undoDescription;
  std::optional<json::JsonValue> data;
  std::map<std::string, value::CellValue> oldValues;
  friend bool operator==(const MutationResult&, const MutationResult&) = default;
};

}  // namespace zem::domain
