#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/cf_color_scale.hpp"

namespace zem::domain {

enum class CFIconSetName : unsigned char {
  arrows3,
  arrowsGray3,
  flags3,
  trafficLights3_1,
  trafficLights3_2,
  signs3,
  symbols3,
  symbols3_2,
  stars3,
  triangles3,
  arrows4,
  arrowsGray4,
  redToBlack4,
  rating4,
  trafficLights4,
  symbols4,
  symbols4_2,
  arrows5,
  arrowsGray5,
  rating5,
  quarters5,
  boxes5,
  noIcons,
  custom,
};

enum class CFThresholdOperator : unsigned char { greaterThanOrEqual, greaterThan };

struct CustomIcon {
  CFIconSetName iconSet = CFIconSetName::arrows3;
  std::uint8_t iconIndex = 0;

  friend bool operator==(const CustomIcon&, const CustomIcon&) = default;
};

struct CFIconThresholdWire {
  CFValueType type = CFValueType::min;
  std::optional<std::string> value;
  CFThresholdOperator op = CFThresholdOperator::greaterThanOrEqual;
  std::optional<CustomIcon> customIcon;

  friend bool operator==(const CFIconThresholdWire&, const CFIconThresholdWire&) = default;
};

// An icon set as the Python host sends it; the count of thresholds is checked
// where the rule is converted, against the set's icon count.
struct CFIconSetWire {
  CFIconSetName iconSetName = CFIconSetName::arrows3;
  std::vector<CFIconThresholdWire> thresholds;
  bool reverseOrder = false;
  bool showIconOnly = false;

  friend bool operator==(const CFIconSetWire&, const CFIconSetWire&) = default;
};

}  // namespace zem::domain
