#include "compute/core/crates/compute-cf/src/cf_range_stats.hpp"

#include <bit>
#include <cmath>

namespace zem::cf {

std::size_t CfNumberKeyHash::operator()(double x) const noexcept {
  if (x == 0) x = 0;  // folds -0
  if (std::isnan(x)) return 0x7ff8;
  return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(x));
}

}  // namespace zem::cf
