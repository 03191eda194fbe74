#include <gtest/gtest.h>

#include "compute/core/crates/types/cell-types/src/a1_cell_ref_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::cell {
namespace {

TEST(A1CellRefJson, WritesKeysInFieldOrderAndReadsBack) {
  const A1CellRef ab1{0, 27, false, true};
  EXPECT_EQ(*json::to_json_text(ab1), R"({"row":0,"col":27,"rowAbsolute":false,"colAbsolute":true})");
  const A1CellRef b3{2, 1, true, true};
  EXPECT_EQ(json::from_json_str<A1CellRef>(*json::to_json_text(b3)), b3);
  EXPECT_EQ(json::from_json_str<A1CellRef>(R"({"colAbsolute":true,"x":[1],"rowAbsolute":true,"col":1,"row":2})"), b3);
  EXPECT_EQ(json::from_json_str<A1CellRef>("[2,1,true,true]"), b3);
}

TEST(A1CellRefJson, RefusesIncompleteOrInvalidRecords) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"row":0,"col":1,"rowAbsolute":false})", "missing field `colAbsolute`"},
      {R"({"row":0,"row":1,"col":1,"rowAbsolute":false,"colAbsolute":false})", "duplicate field `row`"},
      {"[0,1,true]", "invalid length 3, expected struct A1CellRef with 4 elements"},
      {R"({"row":-1,"col":1,"rowAbsolute":false,"colAbsolute":false})", "invalid value: integer `-1`, expected u32"},
      {R"({"row":4294967296,"col":1,"rowAbsolute":false,"colAbsolute":false})",
       "invalid value: integer `4294967296`, expected u32"},
  };
  for (const auto& c : cases) {
    auto read = json::from_json_str<A1CellRef>(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_TRUE(read.error().message.starts_with(c.message)) << read.error().message;
  }
}

}  // namespace
}  // namespace zem::cell
