#include "compute/api/dispatch/src/results.hpp"

#include <fmt/format.h>

namespace zem::py {

std::string write_positions(const CellPositions& positions) {
  std::string text = "[";
  for (std::size_t i = 0; i < positions.items.size(); ++i) {
    if (i > 0) text += ',';
    fmt::format_to(std::back_inserter(text), "[{},{}]", positions.items[i][0], positions.items[i][1]);
  }
  text += ']';
  return text;
}

}  // namespace zem::py
