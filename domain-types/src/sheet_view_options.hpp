#pragma once

#include <cstdint>
#include <optional>

namespace zem::domain {

enum class SplitDirection : unsigned char { horizontal, vertical, both };

// A split window and where it is split.
struct SplitViewConfig {
  SplitDirection direction = SplitDirection::horizontal;
  std::uint32_t horizontalPosition = 0;
  std::uint32_t verticalPosition = 0;
  friend bool operator==(const SplitViewConfig&, const SplitViewConfig&) = default;
};

// The display flags and zoom of a sheet window.
struct ViewOptions {
  bool showGridlines = true;
  bool showRowHeaders = true;
  bool showColumnHeaders = true;
  bool rightToLeft = false;
  bool showFormulas = false;
  bool showZeroValues = true;
  std::optional<std::uint32_t> zoomScale;
  friend bool operator==(const ViewOptions&, const ViewOptions&) = default;
};

}  // namespace zem::domain
