#include <gtest/gtest.h>

#include "compute/core/crates/types/cell-types/src/position.hpp"

namespace zem::cell {
namespace {

TEST(ColumnLetters, RoundTripAtTheLimits) {
  const struct {
    std::uint32_t index;
    const char* letters;
  } cases[] = {{0, "A"},       {25, "Z"},       {26, "AA"},           {51, "AZ"},
               {52, "BA"},     {701, "ZZ"},     {702, "AAA"},         {16383, "XFD"},
               {16384, "XFE"}, {4294967294u, "MWLQKWU"}, {4294967295u, "MWLQKWV"}};
  for (const auto& c : cases) {
    EXPECT_EQ(col_to_letter_string(c.index), c.letters);
    if (c.index != 4294967295u) {
      EXPECT_EQ(col_letters_to_index(c.letters), c.index) << c.letters;
    }
  }
  std::string buffer = "x";
  col_to_letter(27, buffer);
  EXPECT_EQ(buffer, "xAB");
}

TEST(ColumnLetters, ReadsEitherCaseAndRejectsEverythingElse) {
  EXPECT_EQ(col_letters_to_index("a"), 0u);
  EXPECT_EQ(col_letters_to_index("xfd"), 16383u);
  EXPECT_EQ(col_letters_to_index("aA"), 26u);
  for (const char* bad : {"", "A1", "$A", " A", "\xC3\x89", "MWLQKWV", "ZZZZZZZZ"}) {
    EXPECT_EQ(col_letters_to_index(bad), std::nullopt) << bad;
  }
}

TEST(IdentityDebugText, IsHyphenatedBigEndianHex) {
  EXPECT_EQ(debug_text(CellId(1)), "CellId(00000000-0000-0000-0000-000000000001)");
  EXPECT_EQ(debug_text(SheetId(0x0123456789abcdefull, 0xfedcba9876543210ull)),
            "SheetId(01234567-89ab-cdef-fedc-ba9876543210)");
}

}  // namespace
}  // namespace zem::cell
