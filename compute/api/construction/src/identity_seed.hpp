#pragma once

#include <cstdint>
#include <string_view>

namespace zem {

// Where a new engine's identity counter starts: past the largest identity
// its snapshot holds, so that identities it hands out later never meet one.
class IdentitySeed {
 public:
  static constexpr std::uint64_t margin = 100'000;

  // Offers one sheet or cell identity; a text that is no UUID is ignored.
  void offer(std::string_view identity);

  // The low 64 bits of the largest UUID offered (as a big-endian 128-bit
  // number) plus the margin, saturating; the margin alone when none parsed.
  std::uint64_t counter_start() const;

 private:
  unsigned __int128 largest_ = 0;
};

}  // namespace zem
