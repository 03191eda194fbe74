#include "platform/json/src/json_error.hpp"

#include <fmt/format.h>

namespace zem::json {

std::string JsonError::display() const {
  if (!positioned) return message;
  return fmt::format("{} at line {} column {}", message, line, column);
}

}  // namespace zem::json
