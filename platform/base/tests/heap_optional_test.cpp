#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/src/heap_optional.hpp"

namespace zem {
namespace {

TEST(HeapOptional, HoldsCopiesComparesAndHandsOverLikeAnOptional) {
  HeapOptional<std::string> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none, std::nullopt);
  EXPECT_EQ(sizeof(none), sizeof(void*));

  HeapOptional<std::string> text = "=A1";
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "=A1");
  EXPECT_EQ(text->size(), 3u);

  HeapOptional<std::string> copy = text;  // deep: changing one leaves the other
  *copy += "+1";
  EXPECT_EQ(*text, "=A1");
  EXPECT_EQ(copy, std::optional<std::string>("=A1+1"));
  EXPECT_NE(copy, text);
  copy = text;
  EXPECT_EQ(copy, text);

  std::optional<std::string> handed = std::move(copy);
  EXPECT_EQ(handed, "=A1");
  HeapOptional<std::string> from_optional = std::optional<std::string>("x");
  EXPECT_EQ(*from_optional, "x");
  from_optional = std::nullopt;
  EXPECT_EQ(from_optional, none);
  EXPECT_TRUE(from_optional.emplace().empty());
  EXPECT_TRUE(from_optional);
}

}  // namespace
}  // namespace zem
