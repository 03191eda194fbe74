#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-functions/src/call.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"

namespace zem::fn {
namespace {

using namespace testing;

CellValue grid(std::size_t cols, std::vector<CellValue> values) { return CellValue::array(std::move(values), cols); }

CellValue by_name(std::string_view name, std::vector<CellValue> args) { return call_function_by_name(name, args); }

TEST(LibraryCall, SingleValuedPositionsAreAppliedElementByElement) {
  EXPECT_EQ(by_name("ABS", {grid(3, {num(-1), num(2), num(-3), num(4), num(-5), num(6)})}),
            grid(3, {num(1), num(2), num(3), num(4), num(5), num(6)}));
  EXPECT_EQ(by_name("ABS", {grid(1, {num(-7)})}), grid(1, {num(7)}));
  EXPECT_EQ(by_name("ABS", {grid(0, {})}), grid(0, {}));
  // One array argument, the other whole: the pair is rebuilt per element.
  EXPECT_EQ(by_name("MOD", {grid(2, {num(5), num(7)}), num(3)}), grid(2, {num(2), num(1)}));
  // A function error inside a lifted call stays one element.
  CellValue mixed = by_name("MOD", {grid(2, {num(5), num(7)}), grid(1, {num(0)})});
  ASSERT_NE(mixed.as_array(), nullptr);
  ASSERT_EQ((*mixed.as_array())->data().size(), 2u);
  for (const CellValue& e : (*mixed.as_array())->data()) {
    ASSERT_NE(e.as_error(), nullptr);
    EXPECT_EQ(e.as_error()->kind, CellErrorKind::Div0);
  }
}

TEST(LibraryCall, SeveralArraysBroadcastOrFailOnShape) {
  const CellValue column = grid(1, {num(10), num(11), num(12)});
  const CellValue line = grid(4, {num(3), num(4), num(5), num(6)});
  CellValue table = by_name("MOD", {column, line});
  ASSERT_NE(table.as_array(), nullptr);
  const value::CellArray& a = **table.as_array();
  ASSERT_EQ(a.cols(), 4u);
  ASSERT_EQ(a.data().size(), 12u);
  const double d[] = {3, 4, 5, 6};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(a.data()[i * 4 + j], num(std::fmod(10 + i, d[j]))) << i << j;
  }
  const CellValue square = grid(2, {num(5), num(6), num(7), num(8)});
  EXPECT_EQ(by_name("MOD", {square, grid(2, {num(1), num(2), num(3), num(4), num(5), num(6)})}),
            err(CellErrorKind::Value));
  EXPECT_EQ(by_name("MOD", {square, grid(2, {num(4), num(5)})}), grid(2, {num(1), num(1), num(3), num(3)}));
  // An empty lifted array takes no part in the shape; its elements read as #N/A.
  EXPECT_EQ(by_name("MOD", {grid(2, {num(5), num(6)}), grid(0, {})}),
            grid(2, {err(CellErrorKind::Na), err(CellErrorKind::Na)}));
}

TEST(LibraryCall, NamesAndCountsAreCheckedWithTheirMessages) {
  struct Case {
    std::string_view name;
    std::vector<CellValue> args;
    CellValue expected;
  };
  const Case cases[] = {
      {"NOSUCH", {}, err(CellErrorKind::Name, "Unknown function 'NOSUCH'")},
      {"abs", {num(-2)}, num(2)},
      {"abs", {}, err(CellErrorKind::Value, "abs requires at least 1 argument(s), got 0")},
      {"ABS", {num(1), num(2)}, err(CellErrorKind::Value, "ABS accepts at most 1 argument(s), got 2")},
      {"PI", {num(1)}, err(CellErrorKind::Value, "PI accepts at most 0 argument(s), got 1")},
      {"SUMIFS", {num(1), num(2)}, err(CellErrorKind::Value, "SUMIFS requires at least 3 argument(s), got 2")},
  };
  for (const Case& c : cases) EXPECT_EQ(by_name(c.name, c.args), c.expected) << c.name;
}

CellValue echo_count(Args args) { return num(double(args.size())); }

TEST(LibraryCall, CriteriaFunctionsTakeAnErrorInARangePositionAsTheirResult) {
  static constexpr CriteriaArgSpec kArgs[] = {{"range", CriteriaArgKind::Range},
                                              {"criteria", CriteriaArgKind::Criteria}};
  FunctionRegistry registry;
  registry.register_criteria_function("COUNTIF", {2, kArgs, {}, 2}, echo_count);
  const RegisteredFunction& f = *registry.lookup_function("COUNTIF");
  const std::vector<CellValue> bad_range{err(CellErrorKind::Ref, "why"), num(1)};
  EXPECT_EQ(call_registered_function(f, bad_range), err(CellErrorKind::Ref));
  const std::vector<CellValue> error_criterion{grid(1, {num(1)}), err(CellErrorKind::Na)};
  EXPECT_EQ(call_registered_function(f, error_criterion), num(2));
}

TEST(LibraryCall, ArrayResultFunctionsReceiveArraysWhole) {
  FunctionRegistry registry;
  registry.register_spreadsheet_function(
      {.name = "WHOLE", .min_args = 1, .returns_array = true, .scalar = {ScalarPositions::Kind::All}, .evaluate = echo_count});
  const std::vector<CellValue> args{grid(2, {num(1), num(2)})};
  EXPECT_EQ(call_registered_function(*registry.lookup_function("WHOLE"), args), num(1));
}

}  // namespace
}  // namespace zem::fn
