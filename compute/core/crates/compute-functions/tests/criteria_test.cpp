#include <gtest/gtest.h>


#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"

namespace zem::fn {
namespace {

using namespace testing;

struct Case {
  CellValue criterion;
  CellValue value;
  bool matches;
};

void expect_cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const CriteriaMatcher matcher = parse_criteria(c.criterion);
    EXPECT_EQ(matcher.matches(c.value), c.matches)
        << value::debug_text(c.criterion) << " against " << value::debug_text(c.value);
    if (const double* x = c.value.as_number()) EXPECT_EQ(matcher.matches_number(*x), c.matches);
  }
}

TEST(Criteria, ComparisonOperatorsOnNumbersAndNumericTexts) {
  const double date = *value::checked_ymd_to_serial(2024, 1, 2);
  expect_cases({
      {txt(">=10"), num(10), true},       {txt(">=10"), num(12), true},     {txt(">=10"), txt("12"), false},
      {txt(">5"), num(5), false},         {txt(">5"), num(5.5), true},      {txt(" > 5 "), num(6), true},
      {txt("<=10"), num(9), true},        {txt("<=10"), txt(" 9 "), true},  {txt("<=10"), boolean(true), false},
      {txt("<100000"), txt("2024-01-02"), true}, {txt("<100000"), txt("1/2/2024"), true},
      {txt("=" + std::to_string(int(date))), txt("2024-01-02"), true},
      {txt("<>5"), txt("abc"), true},     {txt("<>5"), txt(""), true},      {txt("<>5"), empty(), false},
      {txt("<>5"), boolean(true), false}, {txt("<>5"), err(CellErrorKind::Na), false},
      {txt("<>5"), num(5), false},        {txt("<>5"), txt("5"), false},    {txt("<>5"), num(6), true},
      {txt("50%"), num(0.5), true},       {txt(">=50%"), num(0.5), true},   {txt(">=50%"), num(0.4), false},
      {txt("5"), txt("5.0"), true},       {txt(" 5"), num(5), false},       {txt(" 5"), txt(" 5"), true},
      {num(3), num(3 + 1e-11), true},     {num(3), txt("3"), true},         {num(3), boolean(true), false},
      {txt(">nan"), num(1), false},       {txt("<>nan"), num(1), false},
      {txt(">1e999"), num(1.7e308), false}, {txt("<1e999"), num(1.7e308), true}, {txt("=-1e999"), num(-INFINITY), false},
      {txt(std::string(5000, '9')), num(1), false}, {txt("<" + std::string(400, '9')), num(1e300), true},
  });
}

TEST(Criteria, BlankAndNotBlank) {
  expect_cases({
      {txt("<>"), num(0), true},          {txt("<>"), txt(""), true},       {txt("<>"), boolean(false), true},
      {txt("<>"), empty(), false},        {txt("<>"), err(CellErrorKind::Value), false},
      {txt("="), empty(), true},          {txt("="), txt(""), true},        {txt("="), txt(" "), false},
      {txt(""), empty(), true},           {txt(""), txt(""), true},         {txt(""), num(0), false},
      {txt("  "), txt("  "), true},       {txt("  "), txt(""), false},      {empty(), empty(), true},
      {empty(), txt(""), false},          {row({}), empty(), true},
  });
}

TEST(Criteria, TextEqualityAndOrdering) {
  expect_cases({
      {txt("apple"), txt("APPLE"), true}, {txt("=apple"), txt("Apple"), true}, {txt("apple"), txt("apples"), false},
      {txt("=a*"), txt("a*"), true},      {txt("=a*"), txt("A*"), true},       {txt("=a*"), txt("abc"), false},
      {txt("\xC3\x89"), txt("\xC3\xA9"), false},  // É and é: only ASCII letters fold
      {txt("TRUE"), boolean(true), true}, {txt("abc"), num(5), false}, {txt("=2.5"), num(2.5), true},
      {txt("<>abc"), num(5), true},       {txt("<>"), num(5), true},           {txt("a*"), num(5), false}, {txt("=1.5"), txt("1.50"), true},   {txt("=x"), num(1), false},
      {txt("<>done"), txt("DONE"), false}, {txt("<>done"), empty(), true},    {txt("<>done"), err(CellErrorKind::Na), false},
      {txt(">b"), txt("C"), true},        {txt(">b"), txt("a"), false},        {txt(">b"), num(5), false},
      {txt("<=b"), txt("B"), true},       {txt("<b"), txt(""), true},
  });
}

TEST(Criteria, Wildcards) {
  expect_cases({
      {txt("a*"), txt("ABC"), true},      {txt("a*"), txt("a"), true},        {txt("a*"), txt("ba"), false},
      {txt("a*"), num(1), false},         {txt("~*"), txt("*"), true},        {txt("~*"), txt("a"), false},
      {txt("a~b"), txt("a~b"), true},     {txt("a~b"), txt("ab"), false},     {txt("*~"), txt("x~"), true},
      {txt("*~"), txt("x"), false},       {txt("?"), txt("x"), true},         {txt("?"), txt(""), false},
      {txt("?"), txt("xy"), false},       {txt("a?c"), txt("abc"), true},     {txt("a?c"), txt("ac"), false},
      {txt("~?"), txt("?"), true},        {txt("~~*"), txt("~x"), true},      {txt("*"), txt(""), true},
      {txt("*"), empty(), false},         {txt("\xC3\x89*"), txt("\xC3\xA9t\xC3\xA9"), true},
      {txt("*b*c"), txt("aXbYc"), true},  {txt("*b*c"), txt("aXbYcd"), false},
  });
}

TEST(Criteria, BooleansErrorsAndArrays) {
  expect_cases({
      {boolean(true), boolean(true), true},  {boolean(true), num(1), false},    {boolean(true), txt("TRUE"), false},
      {boolean(false), boolean(true), false},
      {err(CellErrorKind::Na), err(CellErrorKind::Na), true},
      {err(CellErrorKind::Na), err(CellErrorKind::Na, "LOOKUP: not found"), false},
      {err(CellErrorKind::Na, "ignored"), err(CellErrorKind::Na), true},
      {err(CellErrorKind::Na), err(CellErrorKind::Value), false},
      {row({txt(">2"), num(0)}), num(3), true},
  });
}

TEST(Criteria, NumbersInCriterionText) {
  const struct {
    std::string_view text;
    std::optional<double> number;
  } cases[] = {{"50%", 0.5}, {"1e3", 1000}, {"-2.5", -2.5}, {"+4", 4}, {"1,000", std::nullopt}, {" 5", std::nullopt},
               {"inf", INFINITY}, {"", std::nullopt}, {"%", std::nullopt}, {"1e999", INFINITY}};
  for (const auto& c : cases) EXPECT_EQ(parse_criteria_number(c.text), c.number) << c.text;
}

TEST(Criteria, TenThousandWildcardsMatchInBoundedTime) {
  std::string pattern;
  for (int i = 0; i < 5000; ++i) pattern += "*?";
  std::string long_text(20000, 'a');
  // A matcher that backtracks exponentially would not finish within the test's time bound.
  EXPECT_TRUE(parse_criteria(txt(pattern)).matches(txt(long_text)));
  EXPECT_FALSE(parse_criteria(txt(pattern + "b")).matches(txt(long_text)));
  EXPECT_FALSE(parse_criteria(txt(pattern)).matches(txt(std::string(4999, 'a'))));
  std::string stars(10000, '*');
  EXPECT_TRUE(parse_criteria(txt(stars + "a")).matches(txt(long_text)));
}

}  // namespace
}  // namespace zem::fn
