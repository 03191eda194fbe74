#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"

namespace zem::value {
namespace {

CellValue n(double x) { return CellValue::number(x); }
CellValue t(std::string_view s) { return CellValue::text(s); }
CellValue b(bool x) { return CellValue::boolean(x); }
CellValue e(CellErrorKind k) { return CellValue::error(k, "why"); }
CellValue row(std::vector<CellValue> values) {
  std::size_t cols = values.size();
  return CellValue::array(std::move(values), cols);
}
const CellValue empty;

using Num = std::expected<double, CellErrorKind>;
Num bad(CellErrorKind k) { return std::unexpected(k); }

TEST(ToNumber, ReadsEachKindAndText) {
  const struct {
    CellValue in;
    Num out;
  } cases[] = {
      {n(2.5), 2.5},
      {b(true), 1.0},
      {b(false), 0.0},
      {empty, 0.0},
      {e(CellErrorKind::Div0), bad(CellErrorKind::Div0)},
      {row({n(1)}), bad(CellErrorKind::Value)},
      {t(" \t42\t "), 42.0},
      {t("+7"), 7.0},
      {t("-.5"), -0.5},
      {t("1E3"), 1000.0},
      {t("5."), 5.0},
      {t(""), bad(CellErrorKind::Value)},
      {t("   "), bad(CellErrorKind::Value)},
      {t("abc"), bad(CellErrorKind::Value)},
      {t("inf"), bad(CellErrorKind::Value)},
      {t("NaN"), bad(CellErrorKind::Value)},
      {t("1e400"), bad(CellErrorKind::Value)},
      {t("50%"), bad(CellErrorKind::Value)},
      {t("$5"), bad(CellErrorKind::Value)},
      {t("-5"), -5.0},
      {t("2024-03-01"), *parse_date_time_text("2024-03-01")},
  };
  for (const auto& c : cases) EXPECT_EQ(to_number(c.in), c.out) << debug_text(c.in);
}

TEST(ToText, GivesDisplayTextOrTheErrorKind) {
  EXPECT_EQ(to_text(b(true)), "TRUE");
  EXPECT_EQ(to_text(empty), "");
  EXPECT_EQ(to_text(n(3)), "3");
  EXPECT_EQ(to_text(n(1.5)), "1.5");
  EXPECT_EQ(to_text(t("  a ")), "  a ");
  EXPECT_EQ(to_text(row({n(1)})), std::unexpected(CellErrorKind::Value));
  EXPECT_EQ(to_text(e(CellErrorKind::Na)), std::unexpected(CellErrorKind::Na));
}

TEST(HasWildcards, SeesOnlyUnescapedStarsAndQuestionMarks) {
  const struct {
    CellValue in;
    bool out;
  } cases[] = {{t("a*"), true},   {t("?"), true},      {t("~~*"), true}, {t("a~*"), false},
               {t("a~?"), false}, {t("abc~"), false}, {t(""), false},   {n(12), false}};
  for (const auto& c : cases) EXPECT_EQ(has_wildcards(c.in), c.out) << debug_text(c.in);
}

TEST(ToBool, ReadsNumbersBooleansAndTheTwoWords) {
  using B = std::expected<bool, CellErrorKind>;
  const struct {
    CellValue in;
    B out;
  } cases[] = {
      {t("True"), true},
      {t("FALSE"), false},
      {t(" true"), std::unexpected(CellErrorKind::Value)},
      {n(0.5), true},
      {n(0), false},
      {n(std::nan("")), true},
      {empty, false},
      {e(CellErrorKind::Na), std::unexpected(CellErrorKind::Na)},
      {row({b(true)}), std::unexpected(CellErrorKind::Value)},
  };
  for (const auto& c : cases) EXPECT_EQ(to_bool(c.in), c.out) << debug_text(c.in);
}

TEST(CompareValues, OrdersWithinAndAcrossKinds) {
  const struct {
    CellValue a;
    CellValue b;
    int sign;
  } cases[] = {
      {n(0), empty, 0},
      {t(""), empty, 0},
      {b(false), empty, 0},
      {b(true), empty, 1},
      {n(-1), empty, -1},
      {n(1), t("1"), -1},
      {b(true), t("zzz"), 1},
      {t("z"), b(true), -1},
      {e(CellErrorKind::Na), e(CellErrorKind::Div0), 0},
      {n(0.1 + 0.2), n(0.3), 0},
      {n(1e15), n(1e15 + 1), -1},
      {t("ABC"), t("abc"), 0},
      {t("a"), t("ab"), -1},
      {t("\xC3\x89"), t("\xC3\xA9"), -1},
      {n(-0.0), empty, 0},
      {t("x"), empty, 1},
  };
  for (const auto& c : cases) {
    int got = compare_values(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << debug_text(c.a) << " vs " << debug_text(c.b);
  }
}

TEST(CompareSameKind, TreatsEmptyTextAsEmptyAndRefusesMixedKinds) {
  EXPECT_EQ(compare_same_kind(t(""), empty), 0);
  EXPECT_EQ(compare_same_kind(n(1), b(true)), std::nullopt);
  EXPECT_LT(*compare_same_kind(n(1), n(2)), 0);
  EXPECT_EQ(compare_same_kind(e(CellErrorKind::Na), e(CellErrorKind::Ref)), 0);
}

TEST(ApproxEqual, HoldsForFloatingNoiseOnly) {
  EXPECT_TRUE(approx_equal(0.1 + 0.2, 0.3));
  EXPECT_FALSE(approx_equal(0, 0));
  EXPECT_FALSE(approx_equal(1, 1.0001));
  EXPECT_FALSE(approx_equal(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()));
}

TEST(CriteriaKey, MatchesWhatEqualityCriteriaTreatAsEqual) {
  const struct {
    CellValue a;
    CellValue b;
    bool same;
  } cases[] = {
      {n(1), n(1 + 1e-11), true},
      {n(1), n(1 + 1e-10), false},
      {n(0), n(-0.0), true},
      {n(2e9), n(2e9 + 0.001), false},
      {t(" 12 "), n(12), true},
      {t("12abc"), n(12), false},
      {t("Hello"), t("hELLO"), true},
      {t("a "), t("a"), false},
      {b(true), t("TRUE"), false},
      {CellValue::error(CellErrorKind::Na, "x"), CellValue::error(CellErrorKind::Na, "y"), true},
      {e(CellErrorKind::Na), e(CellErrorKind::Value), false},
      {CellValue::array({n(7)}, 1), n(7), true},
      {row({n(1), n(2)}), empty, true},
      {t("inf"), n(std::numeric_limits<double>::infinity()), false},
      {t("\xC3\x84PFEL"), t("\xC3\xA4pfel"), true},
  };
  for (const auto& c : cases) {
    CriteriaKey ka = criteria_key(c.a), kb = criteria_key(c.b);
    EXPECT_EQ(ka == kb, c.same) << debug_text(c.a) << " vs " << debug_text(c.b);
    if (c.same) {
      EXPECT_EQ(ka.hash(), kb.hash());
    }
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(criteria_key(t("inf")).v));
}

}  // namespace
}  // namespace zem::value
