#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/range_records_json.hpp"
#include "domain-types/src/sheet_range_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(SheetRangeJson, ReadsEitherFormAndOrdersTheCorners) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {R"({"startRow":3,"startCol":7,"endRow":1,"endCol":2})", R"({"startRow":1,"startCol":2,"endRow":3,"endCol":7})"},
      {"[0,0,0,0]", R"({"startRow":0,"startCol":0,"endRow":0,"endCol":0})"},
      {R"({"extra":[1],"endCol":4294967295,"endRow":4294967295,"startCol":5,"startRow":1})",
       R"({"startRow":1,"startCol":5,"endRow":4294967295,"endCol":4294967295})"},
      {R"({"startRow":1,"startCol":2})", "missing field `endRow` at line 1 column 27"},
      {R"({"startRow":1,"startRow":1})", "duplicate field `startRow` at line 1 column 24"},
      {R"([1,2,3])", "invalid length 3, expected struct SheetRangeRaw with 4 elements at line 1 column 7"},
      {R"([1,2,3,4,5])", "trailing characters at line 1 column 10"},
      {R"([4294967296,0,0,0])", "invalid value: integer `4294967296`, expected u32 at line 1 column 11"},
      {R"([-1,0,0,0])", "invalid value: integer `-1`, expected u32 at line 1 column 3"},
      {R"([1.0,0,0,0])", "invalid type: floating point `1.0`, expected u32 at line 1 column 4"},
      {R"("A1")", "invalid type: string \"A1\", expected struct SheetRangeRaw at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(written_or_error<SheetRange>(c.text), c.result) << c.text;
  EXPECT_EQ(json::from_json_value<SheetRange>(json::parse_json_value("[5,1,2,3]").value()).value(),
            (SheetRange{2, 1, 5, 3}));
  EXPECT_EQ(tree_error_of<SheetRange>("[1,2,3,4,5]"), "invalid length 5, expected fewer elements in array");
}

TEST(CellIdRangeJson, CarriesItsTextsUnchanged) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {R"({"topLeftCellId":"","bottomRightCellId":""})", R"({"topLeftCellId":"","bottomRightCellId":""})"},
      {R"(["a","b"])", R"({"topLeftCellId":"a","bottomRightCellId":"b"})"},
      {R"({"topLeftCellId":"a","bottomRightCellId":null})", "invalid type: null, expected a string at line 1 column 45"},
      {R"(["a"])", "invalid length 1, expected struct CellIdRange with 2 elements at line 1 column 5"},
      {R"({"bottomRightCellId":"b"})", "missing field `topLeftCellId` at line 1 column 25"},
  };
  for (const auto& c : cases) EXPECT_EQ(written_or_error<CellIdRange>(c.text), c.result) << c.text;
}

}  // namespace
}  // namespace zem::domain
