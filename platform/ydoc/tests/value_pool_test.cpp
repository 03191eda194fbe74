// The pool of plain values gives back every value as it was stored: each
// kind, the sign of zero and NaN, texts of every size across its blocks, and
// undefined once a value is collected.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ydoc/src/value_pool.hpp"

namespace zem::ydoc::detail {
namespace {

TEST(YdocValuePool, GivesBackWhatWasStored) {
  std::vector<Any> values = {Undefined{}, Null{}, true, false, 1.5, -0.0, std::numeric_limits<double>::quiet_NaN(),
                             std::string(), std::string("cell"), BigInt{1LL << 40}, Bytes{"\x00\x01"},
                             AnyArray{1.0, "x"}, make_any_map({{"k", Null{}}}), std::string(700'000, 'L')};
  // Enough mid-sized texts to fill several blocks.
  for (int i = 0; i < 3000; ++i) values.push_back(std::string(1000 + i % 7, char('a' + i % 26)));
  ValuePool pool;
  for (const Any& value : values) pool.push_back(value);
  ASSERT_EQ(pool.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(pool[i], values[i]) << i;
  EXPECT_TRUE(std::signbit(std::get<double>(pool[5].value)));

  pool.clear(8);
  EXPECT_EQ(pool[8], Any(Undefined{}));
  EXPECT_EQ(pool[9], values[9]);
}

}  // namespace
}  // namespace zem::ydoc::detail
