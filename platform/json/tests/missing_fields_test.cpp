#include <gtest/gtest.h>

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/missing_fields.hpp"
#include "platform/json/tests/sample_records.hpp"

namespace {

using zem::json::describe_missing_fields;

TEST(JsonMissingFields, NamesTheTopLevelKeysGivenInTextOrder) {
  const char* text = R"({"state":"Split","b":{"x_split":1},"state":"Frozen","a":2})";
  auto pane = zem::json::from_json_str<sample::Pane>(R"({"b":1,"a":2})");
  ASSERT_FALSE(pane);
  EXPECT_EQ(describe_missing_fields(pane.error().display(), R"({"b":1,"a":2})"),
            "missing field `x_split` at line 1 column 13. Provided fields: [b, a]");
  EXPECT_EQ(describe_missing_fields("missing field `x_split`", text), "missing field `x_split`. Provided fields: [state, b, a]");
  EXPECT_EQ(describe_missing_fields("missing field `sheets` at line 1 column 2", " {} "),
            "missing field `sheets` at line 1 column 2. No fields were provided");
}

TEST(JsonMissingFields, LeavesOtherMessagesAndOtherTextsAlone) {
  EXPECT_EQ(describe_missing_fields("duplicate field `a`", R"({"a":1,"a":2})"), "duplicate field `a`");
  EXPECT_EQ(describe_missing_fields("missing field `a`", "[1,2]"), "missing field `a`");
  EXPECT_EQ(describe_missing_fields("missing field `a`", "{\"a\":"), "missing field `a`");
}

}  // namespace
