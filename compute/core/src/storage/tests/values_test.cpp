#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "compute/core/src/storage/src/cells/values.hpp"

namespace zem::core::store {
namespace {

using Empty = ParsedInput::Empty;

struct InputCase {
  std::string input;
  ParsedInput expected;
};

void check(std::span<const InputCase> cases) {
  for (const auto& c : cases) {
    const ParsedInput parsed = parse_cell_input(c.input);
    if (const double* expected = std::get_if<double>(&c.expected.value)) {
      const double* got = std::get_if<double>(&parsed.value);
      ASSERT_NE(got, nullptr) << "'" << c.input << "' is no number";
      EXPECT_DOUBLE_EQ(*got, *expected) << "'" << c.input << "'";
    } else {
      EXPECT_EQ(parsed, c.expected) << "'" << c.input << "'";
    }
  }
}

ParsedInput text(std::string s) { return {std::move(s)}; }

TEST(CellInput, EmptyAndBooleans) {
  const InputCase cases[] = {
      {"", {Empty{}}},      {" \t\u3000 ", {Empty{}}}, {"TRUE", {true}},       {"fAlSe", {false}},
      {"  true ", {true}},  {"yes", text("yes")},      {"truely", text("truely")},
  };
  check(cases);
}

TEST(CellInput, DatesInFourFormsAsSerials) {
  const InputCase cases[] = {
      {"1/15/2024", {45306.0}},   {"2024-01-15", {45306.0}},  {"2024-1-5", {45296.0}},
      {"15-Jan-2024", {45306.0}}, {"15-JAN-2024", {45306.0}}, {"Jan 15, 2024", {45306.0}},
      {"jan  15 ,2024", {45306.0}},
      {"1/1/1900", {1.0}},        {"2/28/1900", {59.0}},      {"3/1/1900", {61.0}},
      {"12/31/2200", {109939.0}},
      {"2/29/1900", text("2/29/1900")},    {"1/1/2201", text("1/1/2201")},   {"1/1/1899", text("1/1/1899")},
      {"13/1/2024", text("13/1/2024")},    {"2024/01/15", text("2024/01/15")}, {"1/15/24", text("1/15/24")},
      {"January 15, 2024", text("January 15, 2024")},
      {"2/30/2024", text("2/30/2024")},    {"2/29/2024", {45351.0}},
  };
  check(cases);
}

TEST(CellInput, PlainAndFormattedNumbers) {
  const InputCase cases[] = {
      {"42", {42.0}},         {"-42", {-42.0}},       {"0.5", {0.5}},      {".5", {0.5}},
      {"-.5", {-0.5}},        {"007", {7.0}},         {"12.", {12.0}},     {"1e3", {1000.0}},
      {"1E3", {1000.0}},      {" 42 ", {42.0}},
      {"+5", text("+5")},     {"1e999", text("1e999")},
      {"50%", {0.5}},         {"-50%", {-0.5}},       {"(50%)", {-0.5}},   {"5 %", {0.05}},
      {"$1,234.56", {1234.56}}, {"1.234,56 \u20AC", {1234.56}}, {"1.234.567,89", {1234567.89}},
      {"1,234", {1234.0}},    {"1,5", {1.5}},         {"12,34", {12.34}},  {"1,2345", {12345.0}},
      {"12,345,678", {12345678.0}}, {"\u00A35", {5.0}}, {"\u20B9 1,000", {1000.0}},
      {"(5)", {-5.0}},        {"($5)", {-5.0}},       {"(-5)", {5.0}},     {"--5", {5.0}},
      {"$(5)", text("$(5)")}, {"-", text("-")},       {"$", text("$")},    {"()", text("()")},
      {"12:30", text("12:30")}, {"  hello world ", text("  hello world ")}, {"#N/A", text("#N/A")},
      {"'42", text("'42")},
  };
  check(cases);
}

TEST(CellInput, ConvertsToCellValues) {
  using value::CellValue;
  EXPECT_EQ(to_cell_value({Empty{}}), CellValue::null());
  EXPECT_EQ(to_cell_value({true}), CellValue::boolean(true));
  EXPECT_EQ(to_cell_value({std::string(" x")}), CellValue::text(" x"));
  EXPECT_EQ(to_cell_value({HUGE_VAL}), CellValue::error(value::CellErrorKind::Num));
  const CellValue zero = to_cell_value(parse_cell_input("-0"));
  ASSERT_NE(zero.as_number(), nullptr);
  EXPECT_FALSE(std::signbit(*zero.as_number()));
}

}  // namespace
}  // namespace zem::core::store
