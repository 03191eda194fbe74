#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/base/src/found_value.hpp"
#include "platform/base/src/string_escape.hpp"

namespace {

TEST(FoundValue, NamesEachKindAsMessagesShowIt) {
  EXPECT_EQ(zem::found::boolean(true), "boolean `true`");
  EXPECT_EQ(zem::found::integer(std::int64_t{-1}), "integer `-1`");
  EXPECT_EQ(zem::found::integer(std::numeric_limits<std::uint64_t>::max()), "integer `18446744073709551615`");
  EXPECT_EQ(zem::found::string("a\"b\\c\n\x01"), R"(string "a\"b\\c\n\u0001")");
}

TEST(FoundValue, FloatsKeepAFractionOrAnExponent) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, const char*> cases[] = {
      {2.0, "2.0"},   {2.5, "2.5"},     {-0.0, "-0.0"}, {1e20, "1e20"},
      {1.5e-7, "1.5e-7"}, {1e15, "1000000000000000.0"}, {inf, "inf"}, {-inf, "-inf"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(zem::found::message_double(value), text);
  EXPECT_EQ(zem::found::message_double(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(zem::found::floating(2.0), "floating point `2.0`");
}

TEST(StringEscape, EscapesOnlyQuotesBackslashesAndControlBytes) {
  std::string out = "x";
  zem::append_quoted(out, "/\x7f\xc3\xa9\b\t\n\f\r\x1f");
  EXPECT_EQ(out, "x\"/\x7f\xc3\xa9\\b\\t\\n\\f\\r\\u001f\"");

  // Long plain runs around the escapes, on both sides of an eight-byte boundary.
  out.clear();
  zem::append_quoted(out, "0123456789abcdef\xc3\xa9xyz\"tail 0123456789\x1f");
  EXPECT_EQ(out, "\"0123456789abcdef\xc3\xa9xyz\\\"tail 0123456789\\u001f\"");
}

}  // namespace
