#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/shift_refs.hpp"

namespace zem::parser {
namespace {

namespace ref = identity_ref;
using cell::CellId;

struct ShiftCase {
  std::string name;
  IdentityFormulaRef reference;
  ResolvedRef resolved;
  std::uint32_t from_row, from_col, to_row, to_col;
  ShiftedRef expected;
};

TEST(ShiftFormulaRefs, MovesRelativePartsAndKeepsAbsoluteOnes) {
  const ShiftCase cases[] = {
      {"relative cell moves", ref::Cell{CellId(1)}, {0, {4, 2}}, 0, 0, 3, 1, {0, 0, 0, 0, 0, 7, 3, false}},
      {"cell above row 0 is invalid and keeps its row", ref::Cell{CellId(1)}, {0, {0, 5}}, 1, 0, 0, 0,
       {0, 0, 0, 0, 0, 0, 5, true}},
      {"absolute parts never move", ref::Cell{CellId(1), true, true}, {0, {0, 0}}, 10, 10, 0, 0,
       {0, 0, 0, 0, 0, 0, 0, false}},
      {"range end past the last column", ref::Range{CellId(1), CellId(2)}, {1, {0, 16000, 1, 16383}}, 0, 0, 1, 1,
       {1, 2, 1, 16383, 0, 1, 16001, true}},
      {"range moves all four", ref::Range{CellId(1), CellId(2), true}, {1, {2, 2, 4, 4}}, 0, 0, 1, 1,
       {1, 5, 1, 5, 0, 2, 3, false}},
      {"full row", ref::FullRow{7}, {2, {3}}, 0, 0, 2, 9, {0, 0, 0, 0, 0, 5, 0, false}},
      {"row range past the last row", ref::RowRange{7, 8}, {3, {1048570, 1048575}}, 0, 0, 1, 0,
       {1, 1048575, 0, 0, 0, 1048571, 0, true}},
      {"full column absolute", ref::FullCol{7, true}, {4, {3}}, 0, 0, 0, 4, {0, 0, 0, 0, 0, 0, 3, false}},
      {"column range", ref::ColRange{7, 8, false, true}, {5, {1, 2}}, 0, 0, 0, 1, {0, 0, 1, 2, 0, 0, 2, false}},
      {"kind mismatch", ref::Cell{CellId(1)}, {1, {4, 4, 4, 4}}, 0, 0, 1, 1, {0, 0, 0, 0, 0, 0, 0, true}},
  };
  for (const auto& c : cases) {
    auto out = shift_formula_refs(std::span(&c.reference, 1), c.from_row, c.from_col, c.to_row, c.to_col,
                                   std::span(&c.resolved, 1));
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0], c.expected) << c.name;
  }
}

TEST(ShiftFormulaRefs, ProducesOneOutputPerPairWithItsIndex) {
  const std::vector<IdentityFormulaRef> refs = {ref::Cell{CellId(1)}, ref::FullCol{3}, ref::Cell{CellId(2)}};
  const std::vector<ResolvedRef> resolved = {{0, {1, 1}}, {4, {2}}};
  auto out = shift_formula_refs(refs, 0, 0, 1, 1, resolved);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].ref_index, 1u);
  EXPECT_EQ(out[1].col, 3u);
}

}  // namespace
}  // namespace zem::parser
