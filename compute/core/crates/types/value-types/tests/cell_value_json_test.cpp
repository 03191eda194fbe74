#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::value {

void PrintTo(const CellValue& value, std::ostream* out) { *out << debug_text(value); }

namespace {

CellValue n(double x) { return CellValue::number(x); }

std::string written(const CellValue& value) { return *json::to_json_text(value); }

// Reads through JSON text and through a value tree; both must agree.
CellValue read(std::string_view text) {
  auto from_text = json::from_json_str<CellValue>(text);
  EXPECT_TRUE(from_text) << text;
  auto tree = json::parse_json_value(text);
  auto from_tree = json::from_json_value<CellValue>(std::move(*tree));
  EXPECT_TRUE(from_tree) << text;
  EXPECT_EQ(*from_text, *from_tree) << text;
  return from_text ? *from_text : CellValue();
}

std::string refusal(std::string_view text) {
  auto from_text = json::from_json_str<CellValue>(text);
  EXPECT_FALSE(from_text) << text;
  auto from_tree = json::from_json_value<CellValue>(*json::parse_json_value(text));
  EXPECT_FALSE(from_tree) << text;
  return from_text ? "" : from_text.error().message;
}

TEST(CellValueJson, WritesEachVariant) {
  const struct {
    CellValue value;
    const char* text;
  } cases[] = {
      {n(2), "2.0"},
      {n(0.5), "0.5"},
      {n(1e20), "1e+20"},
      {n(INFINITY), "null"},
      {CellValue::text("a\"b"), "\"a\\\"b\""},
      {CellValue::boolean(true), "true"},
      {CellValue::null(), "null"},
      {CellValue::error(CellErrorKind::Na), R"({"type":"error","value":"Na"})"},
      {CellValue::error(CellErrorKind::Na, "x"), R"({"type":"error","value":"Na","message":"x"})"},
      {CellValue::error(CellErrorKind::Circ), R"({"type":"error","value":"Circ"})"},
      {CellValue::array({n(1), n(2), n(3), n(4)}, 2), "[[1.0,2.0],[3.0,4.0]]"},
      {CellValue::array({}, 0), "[]"},
      {CellValue::array({}, 3), "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(c.value), c.text);
}

TEST(CellValueJson, ReadsBackWhatItWrites) {
  for (const CellValue& value : {n(1.5), CellValue::text("x"), CellValue::boolean(false), CellValue::null(),
                                 CellValue::error(CellErrorKind::Na), CellValue::error(CellErrorKind::Na, "x"),
                                 CellValue::error(CellErrorKind::Circ),
                                 CellValue::array({n(1), CellValue::text("a"), CellValue::null(), n(4)}, 2)}) {
    EXPECT_EQ(read(written(value)), value) << written(value);
  }
}

TEST(CellValueJson, ReadsErrorsLeniently) {
  EXPECT_EQ(read(R"({"type":"error","value":"na"})"), CellValue::error(CellErrorKind::Calc));
  EXPECT_EQ(read(R"({"value":"Na"})"), CellValue::error(CellErrorKind::Calc));
  EXPECT_EQ(read(R"({"type":"Error","value":"Na"})"), CellValue::error(CellErrorKind::Calc));
  EXPECT_EQ(read(R"({"type":"error"})"), CellValue::error(CellErrorKind::Calc));
  EXPECT_EQ(read(R"({"type":"error","value":"Ref","extra":[1,2]})"), CellValue::error(CellErrorKind::Ref));
  EXPECT_EQ(read(R"({"type":"error","value":"Na","value":"Num"})"), CellValue::error(CellErrorKind::Num));
  EXPECT_EQ(read(R"({})"), CellValue::error(CellErrorKind::Calc));
}

TEST(CellValueJson, ReadsNumbersAndArrays) {
  EXPECT_EQ(read("-0.0"), n(0));
  EXPECT_FALSE(std::signbit(*read("-0.0").as_number()));
  EXPECT_EQ(read("7"), n(7));
  EXPECT_EQ(read("-7"), n(-7));
  EXPECT_EQ(read("[]"), CellValue::array({}, 0));
  EXPECT_EQ(read("[[],[]]"), CellValue::array({}, 0));
  EXPECT_EQ(written(read("[[],[]]")), "[]");
  EXPECT_EQ(read("[[1],[2,3],[]]"),
            CellValue::array({n(1), CellValue::null(), n(2), n(3), CellValue::null(), CellValue::null()}, 2));
  EXPECT_EQ(read("[[1,2],[3]]"), CellValue::array({n(1), n(2), n(3), CellValue::null()}, 2));
  EXPECT_EQ(read("[[[[5]]]]"), CellValue::array({CellValue::array({n(5)}, 1)}, 1));
}

TEST(CellValueJson, RefusesWhatIsNoValue) {
  EXPECT_EQ(refusal("[1,2]"), "invalid type: integer `1`, expected a sequence");
  EXPECT_EQ(refusal(R"({"type":"error","value":"Na","message":null})"), "invalid type: null, expected a string");
  EXPECT_EQ(refusal(R"({"type":1})"), "invalid type: integer `1`, expected a string");
  auto deep = json::from_json_str<CellValue>(std::string(100000, '['));
  EXPECT_FALSE(deep);
}

}  // namespace
}  // namespace zem::value
