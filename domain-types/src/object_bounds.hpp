#pragma once

namespace zem::domain {

// Where a floating object sits, in points, and its rotation.
struct ObjectBounds {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  friend bool operator==(const ObjectBounds&, const ObjectBounds&) = default;
};

}  // namespace zem::domain
