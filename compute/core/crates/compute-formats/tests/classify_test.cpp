#include <gtest/gtest.h>

#include "compute/core/crates/compute-formats/src/classify.hpp"

namespace zem::formats {
namespace {

using C = FormatCategory;

TEST(Classify, CategoriesOfCodes) {
  const struct {
    const char* code;
    FormatCategory category;
  } cases[] = {
      {"", C::General},
      {"General", C::General},
      {"GENERAL", C::General},
      {"general", C::General},
      {"General;@", C::Custom},
      {"@", C::Text},
      {"m/d/yyyy", C::Date},
      {"yyyy", C::Date},
      {"h:mm AM/PM", C::Time},
      {"mm:ss", C::Time},
      {"m/d/yyyy h:mm", C::Date},
      {"mmm", C::Custom},
      {"[h]:mm", C::Custom},
      {"[h]:mm:ss", C::Time},
      {"0%", C::Percentage},
      {"0\"%\"", C::Number},
      {"0\\%", C::Number},
      {"0.00E+00", C::Scientific},
      {"# ?/?", C::Fraction},
      {"# ?\?/??", C::Fraction},
      {"_($* #,##0.00_)", C::Accounting},
      {"$#,##0_);($#,##0)", C::Currency},
      {"#,##0 [$\u20ac-407]", C::Number},
      {"#,##0 \u20ac", C::Currency},
      {"(###) ###-####", C::Special},
      {"(###) ###-#### ", C::Number},
      {"00000", C::Special},
      {"000-00-0000", C::Special},
      {"0", C::Number},
      {"#,##0.00", C::Number},
      {"abc", C::Custom},
      {"a/p", C::Time},
      {"#s", C::Number},
      {"0s", C::Number},
      {"s", C::Time},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_category_name(detect_format_category(c.code)), format_category_name(c.category)) << c.code;
  }
}

TEST(Classify, DateAndTimeTests) {
  const struct {
    const char* code;
    bool date_time;
  } cases[] = {{"", false},       {"@", false},        {"general", false}, {"mmm", false},
               {"[h]:mm", false}, {"dd", true},        {"\"day\"0", false}, {"\\d0", false},
               {"AM/PM", true},   {"0.0 s", true},      {"#s", false},      {"[Red]0", false}};
  for (const auto& c : cases) EXPECT_EQ(is_date_time_format(c.code), c.date_time) << c.code;
}

TEST(Classify, StripsEscapesBracketsAndQuotes) {
  const struct {
    const char* code;
    const char* stripped;
  } cases[] = {{"[Red]0.00\" kg\"", "0.00"}, {"\\d0", "0"},        {"0\\", "0\\"},       {"[h:mm", ""},
               {"\"open", ""},               {"_)*-0", "_)*-0"}, {"\\\u20ac0", "0"}};
  for (const auto& c : cases) EXPECT_EQ(strip_format_literals(c.code), c.stripped) << c.code;
  EXPECT_TRUE(find_am_pm("h"));
  EXPECT_TRUE(find_am_pm("a/p"));
  EXPECT_FALSE(find_am_pm("yyyy"));
  EXPECT_TRUE(format_has_year_token("d"));
  EXPECT_FALSE(format_has_year_token("mm"));
}

}  // namespace
}  // namespace zem::formats
