#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::value {
namespace {

CellValue n(double x) { return CellValue::number(x); }
CellValue t(std::string_view s) { return CellValue::text(s); }

std::string fault_of(auto&& action) {
  try {
    action();
  } catch (const FatalFault& fault) {
    return fault.message();
  }
  return "no fault";
}

TEST(CellErrorKind, NamesAndLiteralsInOrder) {
  const struct {
    CellErrorKind kind;
    const char* name;
    const char* literal;
  } cases[] = {{CellErrorKind::Div0, "Div0", "#DIV/0!"},     {CellErrorKind::Na, "Na", "#N/A"},
               {CellErrorKind::Name, "Name", "#NAME?"},      {CellErrorKind::Null, "Null", "#NULL!"},
               {CellErrorKind::Num, "Num", "#NUM!"},         {CellErrorKind::Ref, "Ref", "#REF!"},
               {CellErrorKind::Value, "Value", "#VALUE!"},   {CellErrorKind::Spill, "Spill", "#SPILL!"},
               {CellErrorKind::Calc, "Calc", "#CALC!"},      {CellErrorKind::GettingData, "GettingData", "#GETTING_DATA"},
               {CellErrorKind::Circ, "Circ", "#REF!"}};
  int order = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(int(c.kind), order++);
    EXPECT_EQ(error_kind_name(c.kind), c.name);
    EXPECT_EQ(error_kind_literal(c.kind), c.literal);
    EXPECT_EQ(error_kind_from_name(c.name), c.kind);
  }
  EXPECT_EQ(error_kind_from_name("na"), std::nullopt);
}

TEST(ErrorLiteral, ReadsTheTenLiteralsInAnyAsciiCase) {
  EXPECT_EQ(error_kind_from_literal("#n/a"), CellErrorKind::Na);
  EXPECT_EQ(error_kind_from_literal("#Div/0!"), CellErrorKind::Div0);
  EXPECT_EQ(error_kind_from_literal("#getting_data"), CellErrorKind::GettingData);
  EXPECT_EQ(error_kind_from_literal("#REF!"), CellErrorKind::Ref);
  for (const char* bad : {"#N/A ", "#CIRC!", "", " #N/A", "#N/"}) {
    auto result = parse_error_literal(bad);
    ASSERT_FALSE(result.has_value()) << bad;
    EXPECT_EQ(result.error(), bad);
  }
}

TEST(CellValue, DisplayText) {
  const struct {
    CellValue value;
    const char* text;
  } cases[] = {
      {n(0), "0"},
      {n(-0.0), "0"},
      {n(1.5), "1.5"},
      {t("a \"b\""), "a \"b\""},
      {CellValue::boolean(true), "TRUE"},
      {CellValue::boolean(false), "FALSE"},
      {CellValue::error(CellErrorKind::Na, "hidden"), "#N/A"},
      {CellValue::error(CellErrorKind::Circ), "#REF!"},
      {CellValue::null(), ""},
      {CellValue::array({n(1), n(2), t("a"), CellValue::boolean(true)}, 2), "{1,2;a,TRUE}"},
      {CellValue::array({}, 0), "{}"},
      {CellValue::column({n(1), n(2)}), "{1;2}"},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_literal(c.value), c.text);
}

TEST(CellValue, DebugTextNamesTheVariant) {
  EXPECT_EQ(debug_text(n(1)), "Number(1.0)");
  EXPECT_EQ(debug_text(t("a")), "Text(\"a\")");
  EXPECT_EQ(debug_text(CellValue::boolean(true)), "Boolean(true)");
  EXPECT_EQ(debug_text(CellValue::error(CellErrorKind::Na)), "Error(Na, None)");
  EXPECT_EQ(debug_text(CellValue::error(CellErrorKind::Na, "x")), "Error(Na, Some(\"x\"))");
  EXPECT_EQ(debug_text(CellValue()), "Null");
  EXPECT_EQ(debug_text(CellValue::array({n(1), n(2)}, 2)), "Array(CellArray { data: [Number(1.0), Number(2.0)], cols: 2 })");
}

TEST(CellValue, CopiesShareTheirBuffers) {
  const CellValue a = t("shared");
  const CellValue b = a;
  EXPECT_EQ(a.as_text()->get(), b.as_text()->get());
  EXPECT_EQ(a, b);
  EXPECT_EQ(int(a.kind()), 1);
  EXPECT_NE(t("x"), t("y"));
  EXPECT_NE(CellValue::error(CellErrorKind::Na), CellValue::error(CellErrorKind::Na, "m"));
  EXPECT_EQ(CellValue::array({n(1)}, 1), CellValue::array({n(1)}, 1));
}

TEST(CellArray, ShapeChecksStopWithTheirMessages) {
  EXPECT_EQ(fault_of([] { CellArray({n(1), n(2), n(3), n(4), n(5)}, 2); }),
            "CellArray::new: invalid shape: ShapeMismatch { data_len: 5, cols: 2 }");
  EXPECT_EQ(fault_of([] { CellArray({n(1), n(2), n(3)}, 0); }), "CellArray::new: invalid shape: ZeroCols");
  EXPECT_EQ(fault_of([] { CellArray::from_rows({{t("a"), t("b")}, {t("c")}}); }),
            "CellArray::from_rows: invalid shape: ShapeMismatch { data_len: 3, cols: 2 }");
  EXPECT_EQ(fault_of([] { CellValue::array_from_rows({{t("a"), t("b")}, {t("c")}}); }),
            "CellArray::new: invalid shape: ShapeMismatch { data_len: 3, cols: 2 }");
  EXPECT_EQ(fault_of([] { CellArray::from_rows({{}, {n(1)}}); }), "CellArray::from_rows: invalid shape: ZeroCols");

  const CellArray empty({}, 3);
  EXPECT_EQ(empty.rows(), 0u);
  EXPECT_EQ(empty.cols(), 3u);
}

TEST(CellArray, FromRowsLaysOutByTheFirstRowLength) {
  const CellArray array = CellArray::from_rows({{t("a"), t("b")}, {t("c")}, {t("d")}});
  EXPECT_EQ(array.rows(), 2u);
  EXPECT_EQ(array.cols(), 2u);
  EXPECT_EQ(array.row(1)[0], t("c"));
  EXPECT_EQ(array.row(1)[1], t("d"));
  const CellArray no_values = CellArray::from_rows({{}, {}});
  EXPECT_EQ(no_values.cols(), 0u);
}

TEST(CellArray, RowsAndColumnsAreBoundsChecked) {
  const CellArray array({n(1), n(2), n(3), n(4), n(5), n(6)}, 3);
  std::vector<double> column;
  for (const auto& v : array.col_iter(1)) column.push_back(*v.as_number());
  EXPECT_EQ(column, (std::vector<double>{2, 5}));
  EXPECT_EQ(fault_of([&] { array.row(2); }), "CellArray::row(2) but only 2 rows");
  EXPECT_EQ(fault_of([&] { array.col_iter(3); }), "CellArray::col_iter(3) but only 3 cols");
}

}  // namespace
}  // namespace zem::value
