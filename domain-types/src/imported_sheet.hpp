#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/sheet_meta.hpp"

namespace zem::domain {

// One sheet of an imported file as the reader gives it: its identities,
// cells, sizes and formats. Positions count from 0.
struct ImportedSheet {
  enum class Visibility : unsigned char { visible, hidden, veryHidden };
  struct Cell {
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    value::CellValue value;
    std::optional<std::string> formula;
    std::optional<std::uint32_t> style;
    std::optional<std::uint32_t> valueMetadata;
    bool cellMetadata = false;
    std::optional<std::uint8_t> formulaResultType;
    std::optional<std::uint32_t> sharedStringIndex;
    std::optional<std::string> originalValue;  // the value text as the file wrote it
  };
  struct Row {
    std::uint32_t row = 0;
    double height = 15.0;  // points
    std::optional<double> descent;
    bool customHeight = false;
    bool hidden = false;
    bool customFormat = false;
  };
  struct Column {
    std::uint32_t col = 0;
    double width = 8.43;  // characters
    bool customWidth = false;
    bool hidden = false;
    bool bestFit = false;
    bool collapsed = false;
  };
  // A row or column carrying a style of the workbook's style list.
  struct LineStyle {
    std::uint32_t position = 0;
    std::uint32_t style = 0;
  };

  std::string name;
  std::uint32_t rowCount = 0;
  std::uint32_t colCount = 0;
  Visibility visibility = Visibility::visible;
  std::optional<std::uint32_t> originalSheetId;
  std::optional<std::string> sheetUid;
  std::optional<double> defaultRowHeight;
  std::optional<double> defaultColWidth;
  std::optional<std::uint32_t> baseColWidth;
  std::optional<double> defaultRowDescent;
  bool customHeight = false;
  std::optional<std::uint8_t> outlineLevelRow;
  std::optional<std::uint8_t> outlineLevelCol;
  std::vector<Cell> cells;
  std::vector<Row> rows;
  std::vector<Column> columns;
  std::vector<TrailingColRange> trailingColRanges;
  std::vector<LineStyle> rowStyles;
  std::vector<LineStyle> colStyles;
};

}  // namespace zem::domain
