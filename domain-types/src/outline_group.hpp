#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

enum class OutlineAxis : unsigned char { row, column };

// A row or column outline group, inclusive of both ends.
struct OutlineGroup {
  std::string id;
  std::string sheetId;
  OutlineAxis axis = OutlineAxis::row;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::uint32_t level = 0;
  bool collapsed = false;
  std::optional<std::string> parentId;
  bool hidden = false;
  bool collapsedOnMember = false;
  friend bool operator==(const OutlineGroup&, const OutlineGroup&) = default;
};

}  // namespace zem::domain
