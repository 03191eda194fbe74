#include "compute/core/src/eval/src/precedents.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

TEST(Precedents, WrittenRangesLocatedAndCutToTheirSheet) {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 99, 0, num(1)}, {2, 0, 3, num(2)}}));
  load(m, sheet_load(2, "Empty", {}));
  mirror::MirrorGridLookup grid(m);
  const SheetId unknown = sheet_id(7);
  const struct {
    const char* formula;
    std::vector<RangeKey> rects;
  } cases[] = {
      {"=SUM(A1:B3)+C4", {{S1, 0, 0, 2, 1}}},
      {"=SUM(B3:A1)", {{S1, 0, 0, 2, 1}}},
      {"=SUM(A:A)", {{S1, 0, 0, 99, 0}}},
      {"=SUM(Empty!A:A)", {{S2, 0, 0, 0, 0}}},
      {"=SUM(Z200:Z300)", {{S1, 0, 0, 0, 0}}},
      {"=SUM(A1:B2,(A1:B2),OFFSET(A1:B2,1,1))", {{S1, 0, 0, 1, 1}}},
      {"=Data!A1:A2+Empty!B1:B2", {{S1, 0, 0, 1, 0}, {S2, 0, 0, 0, 0}}},
      {"=Rate+Table1[Col]", {}},
  };
  for (const auto& c : cases) {
    RangeRectSet out;
    collect_precedents(S1, grid, parse(m, c.formula), out);
    EXPECT_EQ(out, RangeRectSet(c.rects.begin(), c.rects.end())) << c.formula;
  }
  // A sheet the store does not hold: small rectangles only.
  parser::RangeRef small{parser::Positional{unknown, 0, 0}, parser::Positional{unknown, 5, 5}};
  parser::RangeRef whole{parser::Positional{unknown, 0, 0}, parser::Positional{unknown, 0, 0}, {}, {},
                         RangeType::ColumnRange};
  RangeRectSet out;
  collect_precedents(S1, grid, ASTNode(small), out);
  collect_precedents(S1, grid, ASTNode(whole), out);
  EXPECT_EQ(out, RangeRectSet({RangeKey{unknown, 0, 0, 5, 5}}));
  // A corner whose cell is gone adds nothing.
  RangeRectSet gone;
  collect_precedents(S1, grid, ASTNode(parser::RangeRef{parser::Resolved{cell_id(1)}, parser::Resolved{cell_id(50)}}), gone);
  EXPECT_TRUE(gone.empty());
}

}  // namespace
}  // namespace zem::core::eval
