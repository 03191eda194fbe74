#pragma once

// A table as an imported file describes it: the attributes of its table part
// with its filter columns and sort state, ids and style names as read.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain-types/src/table_column.hpp"

namespace zem::domain {

struct TableColumnSpec {
  std::uint32_t id = 0;
  std::string name;
  std::optional<std::string> totalsLabel;
  std::optional<TotalsFunction> totalsFunction;
  std::optional<std::string> calculatedFormula;
  bool calculatedFormulaArray = false;
  std::optional<std::string> totalsRowFormula;
  bool totalsRowFormulaArray = false;
  std::optional<std::uint32_t> headerRowDxfId;
  std::optional<std::uint32_t> dataDxfId;
  std::optional<std::uint32_t> totalsRowDxfId;
  std::optional<std::string> headerRowCellStyle;
  std::optional<std::string> dataCellStyle;
  std::optional<std::string> totalsRowCellStyle;
  std::optional<std::string> uniqueName;
  std::optional<std::uint32_t> queryTableFieldId;
  std::optional<std::string> xr3Uid;

  friend bool operator==(const TableColumnSpec&, const TableColumnSpec&) = default;
};

struct TableSortCondition {
  std::string refRange;
  bool descending = false;

  friend bool operator==(const TableSortCondition&, const TableSortCondition&) = default;
};

struct TableSortState {
  std::string refRange;
  bool caseSensitive = false;
  std::vector<TableSortCondition> conditions;

  friend bool operator==(const TableSortState&, const TableSortState&) = default;
};

struct ValuesFilterSpec {
  bool blank = false;
  std::vector<std::string> values;
  friend bool operator==(const ValuesFilterSpec&, const ValuesFilterSpec&) = default;
};
struct CustomFilterSpec {
  std::string op;
  std::string val;
  friend bool operator==(const CustomFilterSpec&, const CustomFilterSpec&) = default;
};
struct CustomFiltersSpec {
  bool and_ = false;
  std::vector<CustomFilterSpec> filters;
  friend bool operator==(const CustomFiltersSpec&, const CustomFiltersSpec&) = default;
};
struct Top10FilterSpec {
  bool top = false;
  bool percent = false;
  double val = 0;
  std::optional<double> filter_val;
  friend bool operator==(const Top10FilterSpec&, const Top10FilterSpec&) = default;
};
struct DynamicFilterSpec {
  std::string kind;
  std::optional<double> val;
  std::optional<double> max_val;
  std::optional<std::string> val_iso;
  std::optional<std::string> max_val_iso;
  friend bool operator==(const DynamicFilterSpec&, const DynamicFilterSpec&) = default;
};
struct ColorFilterSpec {
  std::optional<std::uint32_t> dxf_id;
  bool cell_color = false;
  friend bool operator==(const ColorFilterSpec&, const ColorFilterSpec&) = default;
};
struct IconFilterSpec {
  std::string icon_set;
  std::optional<std::uint32_t> icon_id;
  friend bool operator==(const IconFilterSpec&, const IconFilterSpec&) = default;
};

struct FilterSpec : std::variant<ValuesFilterSpec, CustomFiltersSpec, Top10FilterSpec, DynamicFilterSpec,
                                 ColorFilterSpec, IconFilterSpec> {
  using variant::variant;
};

struct FilterColumnSpec {
  std::uint32_t colId = 0;
  bool hiddenButton = false;
  bool showButton = true;
  FilterSpec filter;

  friend bool operator==(const FilterColumnSpec&, const FilterColumnSpec&) = default;
};

struct TableSpec {
  std::uint32_t id = 0;
  std::string name;
  std::string displayName;
  std::string rangeRef;
  bool hasHeaderRow = true;
  bool hasTotalsRow = false;
  bool showRowStripes = false;
  bool showColumnStripes = false;
  bool showFirstColumn = false;
  bool showLastColumn = false;
  std::vector<TableColumnSpec> columns;
  std::optional<std::string> styleName;
  std::optional<std::string> autoFilterRef;
  std::optional<std::string> autoFilterXrUid;
  std::optional<std::uint32_t> headerRowDxfId;
  std::optional<std::uint32_t> dataDxfId;
  std::optional<std::uint32_t> totalsRowDxfId;
  std::optional<std::uint32_t> headerRowBorderDxfId;
  std::optional<std::uint32_t> tableBorderDxfId;
  std::optional<std::uint32_t> totalsRowBorderDxfId;
  std::optional<std::string> headerRowCellStyle;
  std::optional<std::string> dataCellStyle;
  std::optional<std::string> totalsRowCellStyle;
  std::optional<std::string> tableType;
  std::optional<bool> totalsRowShown;
  std::optional<std::uint32_t> connectionId;
  bool insertRow = false;
  bool insertRowShift = false;
  bool published = false;
  std::optional<std::string> xrUid;
  std::optional<TableSortState> sortState;
  std::vector<FilterColumnSpec> filterColumns;

  friend bool operator==(const TableSpec&, const TableSpec&) = default;
};

}  // namespace zem::domain
