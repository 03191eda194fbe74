#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::value {
namespace {

TEST(UnicodeSpace, TrimsWhiteSpaceOfAnyWidthAtBothEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"  a b  ", "a b"},
               {"\xC2\xA0" "x" "\xC2\xA0", "x"},
               {"\xE3\x80\x80" "x\t\r\n", "x"},
               {"\xC3\xA9", "\xC3\xA9"},
               {"x\xE2\x80\x8B", "x\xE2\x80\x8B"},
               {"   ", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(trim_unicode_space(c.text), c.trimmed) << c.text;
  EXPECT_EQ(trim_unicode_space_start(" a "), "a ");
  EXPECT_EQ(trim_unicode_space_end(" a "), " a");
}

}  // namespace
}  // namespace zem::value
