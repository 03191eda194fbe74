#include "compute/core/crates/compute-formats/src/digits.hpp"

#include <array>
#include <charconv>
#include <string>

namespace zem::formats::detail {
namespace {

constexpr int smallest_power = -330;
constexpr int largest_power = 330;

using PowerTable = std::array<double, largest_power - smallest_power + 1>;

// Read from their decimal text, so that each is the nearest double.
PowerTable build_powers() {
  PowerTable table{};
  for (int e = smallest_power; e <= largest_power; ++e) {
    const std::string text = "1e" + std::to_string(e);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range leaves the value alone: the power is zero or infinite.
    if (result.ec == std::errc::result_out_of_range) value = e < 0 ? 0.0 : HUGE_VAL;
    table[std::size_t(e - smallest_power)] = value;
  }
  return table;
}

}  // namespace

double table_power_of_ten(int e) {
  if (e < smallest_power) return 0.0;
  if (e > largest_power) return HUGE_VAL;
  static const PowerTable powers = build_powers();
  return powers[std::size_t(e - smallest_power)];
}

int logarithmic_exponent(double x) { return int(std::floor(std::log10(x))); }

}  // namespace zem::formats::detail
