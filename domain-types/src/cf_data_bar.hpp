#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain-types/src/cf_color_scale.hpp"

namespace zem::domain {

// The stored data bar: texts unchecked, every switch may be unset.
struct CFDataBar {
  CFColorPoint minPoint;
  CFColorPoint maxPoint;
  std::string positiveColor;
  std::optional<std::string> negativeColor;
  std::optional<std::string> borderColor;
  std::optional<bool> showBorder;
  std::optional<bool> gradient;
  std::optional<std::string> direction;
  std::optional<std::string> axisPosition;
  std::optional<std::string> axisColor;
  std::optional<bool> showValue;
  std::optional<bool> matchPositiveFillColor;
  std::optional<bool> matchPositiveBorderColor;
  std::optional<std::string> extId;

  friend bool operator==(const CFDataBar&, const CFDataBar&) = default;
};

enum class CFDataBarDirection : unsigned char { leftToRight, rightToLeft, context };
enum class CFDataBarAxisPosition : unsigned char { automatic, midpoint, none };

// The data bar as the Python host sends it, switches defaulted.
struct CFDataBarWire {
  CFColorPointWire minPoint;
  CFColorPointWire maxPoint;
  std::string positiveColor;
  std::optional<std::string> negativeColor;
  std::optional<std::string> borderColor;
  std::optional<std::string> negativeBorderColor;
  bool showBorder = false;
  bool gradient = false;
  CFDataBarDirection direction = CFDataBarDirection::leftToRight;
  CFDataBarAxisPosition axisPosition = CFDataBarAxisPosition::automatic;
  std::optional<std::string> axisColor;
  bool showValue = true;
  std::uint8_t minLength = 10;
  std::uint8_t maxLength = 90;
  bool matchPositiveFillColor = false;
  bool matchPositiveBorderColor = false;

  friend bool operator==(const CFDataBarWire&, const CFDataBarWire&) = default;
};

}  // namespace zem::domain
