#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zem::domain {

// Centre of a path gradient, as fractions of the cell's width and height.
struct GradientCenter {
  double left = 0;
  double top = 0;

  friend bool operator==(const GradientCenter&, const GradientCenter&) = default;
};

struct GradientStopFormat {
  double position = 0;
  std::string color;

  friend bool operator==(const GradientStopFormat&, const GradientStopFormat&) = default;
};

// The gradient fill of a cell format; values are kept as given, unchecked.
struct GradientFillFormat {
  std::string gradientType;
  std::optional<double> degree;
  std::optional<GradientCenter> center;
  std::vector<GradientStopFormat> stops;

  friend bool operator==(const GradientFillFormat&, const GradientFillFormat&) = default;
};

enum class GradientKind : unsigned char { linear, radial };

struct GradientStop {
  double offset = 0;
  std::string color;

  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// The gradient of a shape fill; every field has a default.
struct GradientFill {
  GradientKind type = GradientKind::linear;
  std::vector<GradientStop> stops;
  std::optional<double> angle;

  friend bool operator==(const GradientFill&, const GradientFill&) = default;
};

}  // namespace zem::domain
