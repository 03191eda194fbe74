#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/src/json_value.hpp"

namespace zem::domain {

enum class CFValueType : unsigned char { min, max, percent, percentile, number, formula };

// A point of a stored colour scale or data bar: kind and colour as free text,
// the threshold as any JSON value.
struct CFColorPoint {
  std::string type;
  std::optional<json::JsonValue> value;
  std::string color;
  std::optional<std::uint32_t> colorTheme;
  std::optional<double> colorTint;
  std::optional<std::uint32_t> colorIndexed;
  std::optional<bool> colorAuto;

  friend bool operator==(const CFColorPoint&, const CFColorPoint&) = default;
};

struct CFColorScale {
  CFColorPoint minPoint;
  std::optional<CFColorPoint> midPoint;  // absent: a two-colour scale
  CFColorPoint maxPoint;

  friend bool operator==(const CFColorScale&, const CFColorScale&) = default;
};

// The point as the Python host sends it.
struct CFColorPointWire {
  CFValueType type = CFValueType::min;
  std::optional<std::string> value;
  std::string color;

  friend bool operator==(const CFColorPointWire&, const CFColorPointWire&) = default;
};

struct CFColorScaleWire {
  CFColorPointWire minPoint;
  std::optional<CFColorPointWire> midPoint;
  CFColorPointWire maxPoint;

  friend bool operator==(const CFColorScaleWire&, const CFColorScaleWire&) = default;
};

}  // namespace zem::domain
