#include <gtest/gtest.h>

#include <string>

#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/try.hpp"

namespace {

std::expected<int, std::string> parse_digit(char c) {
  if (c < '0' || c > '9') return std::unexpected(std::string("not a digit: ") + c);
  return c - '0';
}

std::expected<int, std::string> sum_digits(char a, char b) {
  int x = ZEM_TRY(parse_digit(a));
  int y = ZEM_TRY(parse_digit(b));
  return x + y;
}

TEST(Try, YieldsValueOrPropagatesFirstError) {
  EXPECT_EQ(sum_digits('3', '4').value(), 7);
  EXPECT_EQ(sum_digits('x', 'y').error(), "not a digit: x");
  EXPECT_EQ(sum_digits('1', 'y').error(), "not a digit: y");
}

TEST(FatalFault, IsNotCaughtAsStdException) {
  bool caught_as_fault = false;
  try {
    try {
      zem::fatal("broken invariant");
    } catch (const std::exception&) {
      FAIL() << "a fatal fault must not be swallowed as std::exception";
    }
  } catch (const zem::FatalFault& fault) {
    caught_as_fault = fault.message() == "broken invariant";
  }
  EXPECT_TRUE(caught_as_fault);
}

}  // namespace
