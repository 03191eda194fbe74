#include "platform/base/src/unicode_case.hpp"

#include <gtest/gtest.h>

namespace zem::unicode {
namespace {

TEST(UnicodeCase, ComposesThenLowersWithFullMappings) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"Sheet1", "sheet1"},
      {"A\xCC\x8A" "BC", "\xC3\xA5" "bc"},              // A + combining ring composes to å
      {"\xC3\x85" "BC", "\xC3\xA5" "bc"},               // precomposed Å
      {"\xC4\xB0", "i\xCC\x87"},                        // İ lowers to i + combining dot (full mapping)
      {"\xCE\x9F\xCE\xA3", "\xCE\xBF\xCF\x82"},         // ΟΣ: final sigma
      {"\xCE\xA3\xCE\x9F", "\xCF\x83\xCE\xBF"},         // ΣΟ: medial sigma
      {"Stra\xC3\x9F" "e", "stra\xC3\x9F" "e"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nfc_lower(c.input), c.expected) << c.input;
}

TEST(UnicodeCase, UpperCaseUsesFullMappings) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"color10", "COLOR10"},
      {"Stra\xC3\x9F" "e", "STRASSE"},  // ß widens to SS
      {"\xC5\xBF", "S"},                // long s
      {"\xEF\xAC\x80", "FF"},           // ligature ff
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(upper(c.input), c.expected) << c.input;
}

TEST(UnicodeCase, IllFormedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(nfc_lower("a\xFF"), "a\xEF\xBF\xBD");
  EXPECT_EQ(upper("a\xFF"), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zem::unicode
