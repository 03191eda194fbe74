#include "platform/base/src/found_value.hpp"

#include <cmath>

#include "platform/base/src/format.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/string_escape.hpp"

namespace zem::found {

std::string boolean(bool value) { return value ? "boolean `true`" : "boolean `false`"; }

std::string integer(std::int64_t value) { return fmt::format("integer `{}`", value); }

std::string integer(std::uint64_t value) { return fmt::format("integer `{}`", value); }

std::string message_double(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = num::format_json_double(value);
  if (auto plus = text.find('+'); plus != std::string::npos) text.erase(plus, 1);
  return text;
}

std::string floating(double value) { return fmt::format("floating point `{}`", message_double(value)); }

std::string string(std::string_view text) {
  std::string out = "string ";
  append_quoted(out, text);
  return out;
}

}  // namespace zem::found
