#include <gtest/gtest.h>

#include "compute/core/src/eval/src/lookup/primitives.hpp"

namespace zem::core::eval {
namespace {

using value::CellArray;
using value::CellErrorKind;
using value::CellValue;

CellValue n(double x) { return CellValue::number(x); }
CellValue t(std::string_view s) { return CellValue::text(s); }
const CellValue blank;
const CellValue na = CellValue::error(CellErrorKind::Na);

TEST(LookupPrimitives, MatchFindsPositionsByType) {
  const struct {
    std::vector<CellValue> list;
    CellValue key;
    int type;
    CellValue expected;
  } cases[] = {
      {{n(1), n(2), n(2), n(2), n(3)}, n(2), 1, n(4)},
      {{n(1), n(2), n(2), n(2), n(3)}, n(0.5), 1, na},
      {{n(1), t("x"), n(3)}, n(2), 1, n(1)},
      {{n(5), n(4), n(4), n(4), n(3)}, n(4), -1, n(2)},
      {{n(5), n(4), blank, n(4), n(3)}, n(4), -1, n(4)},
      {{t("a"), blank}, blank, 0, n(2)},
      {{t("a"), t("b")}, t("B"), 0, n(2)},
      {{t("bee")}, t("b*"), 0, na},
      {{}, n(2), 0, na},
      {{n(1)}, n(1), 2, CellValue::error(CellErrorKind::Value)},
      {{blank, t("")}, t(""), 0, n(2)},
  };
  for (const auto& c : cases) EXPECT_EQ(match_in_values(c.key, c.list, c.type), c.expected) << debug_text(c.key);
}

TEST(LookupPrimitives, TableLookupByFirstColumn) {
  CellArray fruit({t("apple"), n(1), t("Banana"), n(2), t("A*Bcd"), n(3), n(10), n(4), n(123), n(5), t("~*"), n(6)}, 2);
  const struct {
    CellValue key;
    std::size_t offset;
    bool exact;
    CellValue expected;
  } cases[] = {
      {t("b*"), 1, true, n(2)},       {t("~*"), 1, true, n(6)},      {t("a~*b*"), 1, true, n(3)},
      {n(10), 1, true, n(4)},         {t("10"), 1, true, na},        {t("1*"), 1, true, n(4)},
      {t("apple"), 2, true, CellValue::error(CellErrorKind::Ref)},  {t("zzz"), 1, true, na},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookup_in_table(c.key, fruit, c.offset, c.exact), c.expected) << debug_text(c.key);
  }
  CellArray sorted({n(1), t("a"), n(3), t("b"), n(5), t("c")}, 2);
  EXPECT_EQ(lookup_in_table(n(4), sorted, 1, false), t("b"));
  EXPECT_EQ(lookup_in_table(n(0), sorted, 1, false), na);
  EXPECT_EQ(lookup_in_table(n(1), CellArray(), 0, true), na);
}

}  // namespace
}  // namespace zem::core::eval
