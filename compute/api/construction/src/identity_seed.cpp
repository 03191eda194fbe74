#include "compute/api/construction/src/identity_seed.hpp"

#include <algorithm>
#include <limits>

#include "platform/base/src/uuid_text.hpp"

namespace zem {

void IdentitySeed::offer(std::string_view identity) {
  auto parsed = uuid::parse(identity);
  if (parsed) largest_ = std::max(largest_, uuid::to_u128(*parsed));
}

std::uint64_t IdentitySeed::counter_start() const {
  auto low = static_cast<std::uint64_t>(largest_);
  constexpr auto top = std::numeric_limits<std::uint64_t>::max();
  return low > top - margin ? top : low + margin;
}

}  // namespace zem
