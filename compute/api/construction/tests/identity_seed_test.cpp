#include "compute/api/construction/src/identity_seed.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace zem {
namespace {

TEST(IdentitySeed, StartsPastTheLargestIdentityOffered) {
  struct Case {
    std::initializer_list<std::string_view> identities;
    std::uint64_t start;
  } cases[] = {
      {{}, 100'000},
      {{"not a uuid", "A1"}, 100'000},
      {{"00000000-0000-0000-0000-000000000003", "00000000000000000000000000000005", "junk"}, 100'005},
      // Compared as 128-bit numbers: the high half decides, the low half counts.
      {{"00000000-0000-0001-0000-000000000001", "00000000-0000-0000-ffff-ffffffff0000"}, 100'001},
      {{"{00000000-0000-0000-0000-000000000007}", "urn:uuid:00000000-0000-0000-0000-000000000006"}, 100'007},
      {{"00000000-0000-0000-ffff-ffffffffffff"}, 0xffff'ffff'ffff'ffffull},
      {{"00000000-0000-0000-ffff-fffffffe7960"}, 0xffff'ffff'ffff'ffffull},
      {{"00000000-0000-0000-ffff-fffffffe795f"}, 0xffff'ffff'ffff'ffffull},
      {{"00000000-0000-0000-ffff-fffffffe795e"}, 0xffff'ffff'ffff'fffeull},
  };
  for (const auto& c : cases) {
    IdentitySeed seed;
    for (auto identity : c.identities) seed.offer(identity);
    EXPECT_EQ(seed.counter_start(), c.start);
  }
}

}  // namespace
}  // namespace zem
