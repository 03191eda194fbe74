#include "compute/core/crates/compute-schema/src/schema_numbers.hpp"

#include <cmath>

#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::schema {

std::optional<double> parse_number(std::string_view text) { return num::parse_standard(text); }

std::string number_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string out;
  num::append_positional_double(out, x, false);
  return out;
}

std::string whole_or_number_text(double x) {
  // 2^63 itself is beyond the range; -2^63 is within it.
  if (x == std::trunc(x) && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
    return std::to_string(std::int64_t(x));
  return number_text(x);
}

std::string without_signs(std::string_view text, std::string_view ascii) {
  static constexpr std::string_view signs[] = {"\u00a3", "\u00a5", "\u20a9", "\u20ac", "\u20b9", "\u20bd"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (ascii.find(text[i]) != std::string_view::npos) {
      ++i;
      continue;
    }
    std::size_t skip = 0;
    for (std::string_view s : signs)
      if (text.substr(i).starts_with(s)) skip = s.size();
    if (skip) i += skip;
    else out.push_back(text[i++]);
  }
  return out;
}

}  // namespace zem::schema
