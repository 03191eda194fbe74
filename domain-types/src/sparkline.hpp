#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zem::domain {

enum class SparklineType : unsigned char { line, column, winLoss };
enum class SparklineEmptyCells : unsigned char { gaps, zero, connect };

// One bound of a value axis: "auto", "same" or a fixed number.
enum class AxisBoundWord : unsigned char { automatic, same };
struct AxisBound : std::variant<AxisBoundWord, double> {
  using variant::variant;
};

struct SparklineCellAddress {
  std::string sheetId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;

  friend bool operator==(const SparklineCellAddress&, const SparklineCellAddress&) = default;
};

// Bounds are kept as given, an end before its start included.
struct SparklineDataRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;

  friend bool operator==(const SparklineDataRange&, const SparklineDataRange&) = default;
};

struct SparklineVisualSettings {
  std::string color;
  std::optional<std::string> negativeColor;
  std::optional<bool> showMarkers;
  std::optional<std::string> markerColor;
  std::optional<std::string> highPointColor;
  std::optional<std::string> lowPointColor;
  std::optional<std::string> firstPointColor;
  std::optional<std::string> lastPointColor;
  std::optional<double> lineWeight;
  std::optional<double> columnGap;
  std::optional<double> barGap;

  friend bool operator==(const SparklineVisualSettings&, const SparklineVisualSettings&) = default;
};

struct SparklineAxisSettings {
  AxisBound minValue = AxisBoundWord::automatic;
  AxisBound maxValue = AxisBoundWord::automatic;
  std::optional<bool> showAxis;
  std::optional<std::string> axisColor;
  SparklineEmptyCells displayEmptyCells = SparklineEmptyCells::gaps;
  std::optional<bool> rightToLeft;

  friend bool operator==(const SparklineAxisSettings&, const SparklineAxisSettings&) = default;
};

struct Sparkline {
  std::string id;
  std::string sheetId;
  SparklineCellAddress cell;
  SparklineDataRange dataRange;
  SparklineType type = SparklineType::line;
  bool dataInRows = false;
  std::optional<std::string> groupId;
  SparklineVisualSettings visual;
  SparklineAxisSettings axis;
  std::optional<std::uint64_t> createdAt;
  std::optional<std::uint64_t> updatedAt;

  friend bool operator==(const Sparkline&, const Sparkline&) = default;
};

struct SparklineGroup {
  std::string id;
  std::string sheetId;
  std::vector<std::string> sparklineIds;
  SparklineType type = SparklineType::line;
  SparklineVisualSettings visual;
  SparklineAxisSettings axis;
  std::optional<std::uint64_t> createdAt;
  std::optional<std::uint64_t> updatedAt;

  friend bool operator==(const SparklineGroup&, const SparklineGroup&) = default;
};

// A change to a sparkline: only the fields given are changed.
struct SparklineUpdate {
  std::optional<SparklineCellAddress> cell;
  std::optional<SparklineDataRange> dataRange;
  std::optional<SparklineType> type;
  std::optional<bool> dataInRows;
  std::optional<std::string> groupId;
  std::optional<SparklineVisualSettings> visual;
  std::optional<SparklineAxisSettings> axis;
  std::optional<std::uint64_t> updatedAt;

  friend bool operator==(const SparklineUpdate&, const SparklineUpdate&) = default;
};

}  // namespace zem::domain
