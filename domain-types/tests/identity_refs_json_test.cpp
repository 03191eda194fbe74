#include <gtest/gtest.h>

#include "domain-types/src/identity_refs_json.hpp"

namespace zem::domain {
namespace {

namespace ref = parser::identity_ref;
using parser::IdentityFormulaRef;

TEST(IdentityRefsJson, WritesEveryVariantCompactlyInDeclarationOrder) {
  const std::vector<IdentityFormulaRef> refs = {
      ref::Range{cell::CellId(1), cell::CellId(2)},
      ref::Cell{cell::CellId(3), true, true},
      ref::FullRow{10, true},
      ref::RowRange{1, 2, false, true},
      ref::FullCol{~cell::u128(0), false},
      ref::ColRange{3, 4, true, false},
  };
  const std::string one = "00000000000000000000000000000001";
  const std::string two = "00000000000000000000000000000002";
  const std::string expected =
      "[{\"Range\":{\"start_id\":\"" + one + "\",\"end_id\":\"" + two +
      "\",\"start_row_absolute\":false,\"start_col_absolute\":false,\"end_row_absolute\":false,\"end_col_absolute\":false}},"
      "{\"Cell\":{\"id\":\"00000000000000000000000000000003\",\"row_absolute\":true,\"col_absolute\":true}},"
      "{\"FullRow\":{\"row_id\":\"0000000000000000000000000000000a\",\"absolute\":true}},"
      "{\"RowRange\":{\"start_row_id\":\"" + one + "\",\"end_row_id\":\"" + two +
      "\",\"start_absolute\":false,\"end_absolute\":true}},"
      "{\"FullCol\":{\"col_id\":\"ffffffffffffffffffffffffffffffff\",\"absolute\":false}},"
      "{\"ColRange\":{\"start_col_id\":\"00000000000000000000000000000003\",\"end_col_id\":"
      "\"00000000000000000000000000000004\",\"start_absolute\":true,\"end_absolute\":false}}]";
  auto written = identity_refs_to_json(refs);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, expected);
  auto read = identity_refs_from_str(" " + expected + "\n");
  ASSERT_TRUE(read.has_value()) << read.error().display();
  EXPECT_EQ(*read, refs);
  EXPECT_EQ(identity_refs_to_json({}).value(), "[]");
}

TEST(IdentityRefsJson, ReadsLooseFormsAndRefusesMalformedOnes) {
  struct Case {
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      {R"([{"Cell":{"col_absolute":false,"extra":[1],"row_absolute":true,"id":"{00000000-0000-0000-0000-00000000000A}"}}])", true},
      {R"([{"Cell":["urn:uuid:00000000-0000-0000-0000-00000000000a",false,false]}])", true},
      {R"([{"cell":{"id":"0000000000000000000000000000000a","row_absolute":false,"col_absolute":false}}])", false},
      {R"(["Cell"])", false},
      {R"([{"Cell":{"id":"0000000000000000000000000000000a","row_absolute":false}}])", false},
      {R"([{"Cell":{"id":10,"row_absolute":false,"col_absolute":false}}])", false},
      {R"([{"Cell":{"id":"000000000000000000000000000000a","row_absolute":false,"col_absolute":false}}])", false},
      {"[", false},
      {"[] x", false},
      {"{}", false},
  };
  for (const auto& c : cases) {
    auto read = identity_refs_from_str(c.text);
    EXPECT_EQ(read.has_value(), c.reads) << c.text;
    if (c.reads) {
      EXPECT_EQ(std::get<ref::Cell>(read->at(0)).id, cell::CellId(10)) << c.text;
    }
  }
}

TEST(IdentityRefsJson, RowsAndColumnsOfAnotherSheetNameItLast) {
  const std::vector<IdentityFormulaRef> refs = {ref::FullCol{3, true, cell::SheetId(2)},
                                                ref::RowRange{1, 2, false, false, cell::SheetId(2)}};
  const std::string expected =
      R"([{"FullCol":{"col_id":"00000000000000000000000000000003","absolute":true,)"
      R"("sheet_id":"00000000000000000000000000000002"}},{"RowRange":{"start_row_id":"00000000000000000000000000000001",)"
      R"("end_row_id":"00000000000000000000000000000002","start_absolute":false,"end_absolute":false,)"
      R"("sheet_id":"00000000000000000000000000000002"}}])";
  EXPECT_EQ(identity_refs_to_json(refs).value(), expected);
  EXPECT_EQ(identity_refs_from_str(expected).value(), refs);
  const std::string one = "\"00000000000000000000000000000001\"";
  const std::string two = "\"00000000000000000000000000000002\"";
  const std::string three = "\"00000000000000000000000000000003\"";
  EXPECT_EQ(identity_refs_from_str("[{\"FullCol\":[" + three + ",true," + two + "]},{\"RowRange\":[" + one + "," + two +
                                   ",false,false," + two + "]}]")
                .value(),
            refs);
}

}  // namespace
}  // namespace zem::domain
