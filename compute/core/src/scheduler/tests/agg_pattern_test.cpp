#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/sumifs_warming.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;
using Kind = CriterionSource::Kind;

class AggPatterns : public ::testing::Test {
 protected:
  // The shape of a formula entered in row 5 (E5), if it has one.
  std::optional<AggShape> shape(std::string_view formula, std::string_view where = "E5") {
    const CellId cell = book.enter(where, formula);
    AddressResolver resolver(book.mirror);
    return detect_candidate(book.state.formulas.find(cell)->value.ast, at(where).row, resolver);
  }
  Workbook book;
};

TEST_F(AggPatterns, CriteriaSources) {
  const struct {
    std::string_view formula;
    std::optional<Kind> kind;
  } cases[] = {
      {"=SUMIFS(A:A,B:B,D5)", Kind::Dynamic},
      {"=SUMIFS(A:A,B:B,D4)", std::nullopt},  // a relative reference to another row
      {"=SUMIFS(A:A,B:B,$D$1)", Kind::FixedCell},
      {"=SUMIFS(A:A,B:B,D$1)", Kind::FixedCell},
      {"=SUMIFS(A:A,B:B,\">\"&5)", Kind::LiteralPattern},
      {"=SUMIFS(A:A,B:B,\"a\"&1)", Kind::Literal},
      {"=SUMIFS(A:A,B:B,\">=\"&D5)", Kind::DynamicWithPrefix},
      {"=SUMIFS(A:A,B:B,\"<>\"&D5)", Kind::DynamicWithPrefix},
      {"=sumifs(A1:A9,B1:B9,\"x\")", Kind::Literal},
      {"=SUMIFS(A:B,B:B,1)", std::nullopt},
      {"=SUMIFS(A:A,1:1,1)", std::nullopt},
      {"=COUNTIF(A:A,1,2)", std::nullopt},
      {"=SUMIFS(A:A,B:B,1,C:C)", std::nullopt},
      {"=COUNTIFS(A:A,1,B:B)", std::nullopt},
      {"=SUMIFS(A:A,B:B,-D5)", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<AggShape> s = shape(c.formula);
    ASSERT_EQ(s.has_value(), c.kind.has_value()) << c.formula;
    if (s) EXPECT_EQ(s->pattern.criteria.back().source.kind, *c.kind) << c.formula;
  }
  EXPECT_EQ(shape("=SUMIFS(A:A,B:B,\">\"&5)")->pattern.criteria[0].source.text, ">5");
  EXPECT_EQ(shape("=SUMIFS(A:A,B:B,\"a\"&1)")->pattern.criteria[0].source.key, value::criteria_key(txt("A1")));
  EXPECT_EQ(shape("=SUMIF(B:B,D5)")->pattern.sum, shape("=SUMIF(B:B,D5)")->pattern.criteria[0].range);
}

TEST_F(AggPatterns, Wrappers) {
  EXPECT_EQ(shape("=SUMIFS(A:A,B:B,D5)*2")->wrapper.op, AggWrapper::Op::Mul);
  EXPECT_TRUE(shape("=SUMIFS(A:A,B:B,D5)/$B$1")->wrapper.fixed_cell);
  EXPECT_FALSE(shape("=SUMIFS(A:A,B:B,D5)*B1").has_value());
  EXPECT_FALSE(shape("=2*SUMIFS(A:A,B:B,D5)").has_value());
  EXPECT_FALSE(shape("=(SUMIFS(A:A,B:B,D5))").has_value());
  EXPECT_FALSE(shape("=SUMIFS(A:A,B:B,D5)^2").has_value());
}

TEST_F(AggPatterns, RunsAreCutByGapsAndByOtherPatterns) {
  auto rows = [&](std::uint32_t first, std::uint32_t last, std::string_view tail) {
    for (std::uint32_t r = first; r <= last; ++r) {
      book.put(r, 4, "=SUMIFS(A:A,B:B,D" + std::to_string(r + 1) + ")" + std::string(tail));
    }
  };
  rows(0, 3, "*2");
  rows(4, 11, "/2");
  rows(13, 20, "");
  for (std::uint32_t r = 30; r < 46; ++r) {
    book.put(r, 4, r % 2 ? "=SUMIFS(A:A,B:B,D" + std::to_string(r + 1) + ")" : "=SUMIFS(A:A,C:C,D" + std::to_string(r + 1) + ")");
  }
  std::vector<CellId> cells;
  for (const auto& entry : book.state.formulas) cells.push_back(entry.key);
  std::vector<AggGroup> groups = detect_agg_groups(cells, book.state, book.mirror);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first_row, 4u);
  EXPECT_EQ(groups[0].members.size(), 8u);
  EXPECT_EQ(groups[1].first_row, 13u);
}

TEST_F(AggPatterns, SumifsRangesAreWarmedOncePerSignature) {
  for (std::uint32_t r = 0; r < 5; ++r) {
    book.put(r, 0, std::to_string(r));
    book.put(r, 1, r % 2 ? "a" : "b");
  }
  const struct {
    std::string_view formula;
    std::size_t signatures;
  } cases[] = {
      {"=IF(D1,SUMIFS(A1:A5,B1:B5,\"a\"),SUMIF(B1:B4,\"b\",A1:A4))", 2},
      {"=IFERROR(SUMIFS(A1:A5,B1:B5,D1),SUMIFS(A1:A5,C1:C5,1))", 1},
      {"=ROUND(SUMIFS(A1:A5,B1:B5,D1),2)", 0},
      {"=1+SUMIFS(A1:A5,B1:B5,D1)+SUMIFS(A1:A5,B1:B5,D2)", 1},
  };
  for (const auto& c : cases) {
    const CellId cell = book.enter("F1", c.formula);
    AddressResolver resolver(book.mirror);
    std::vector<SumifsSignature> signatures;
    collect_sumifs_signatures(book.state.formulas.find(cell)->value.ast, resolver, signatures);
    EXPECT_EQ(signatures.size(), c.signatures) << c.formula;
    if (c.signatures == 0) continue;
    fn::clear_sumifs_result_cache();
    const FormulaCells formula_cells(book.state, book.mirror);
    const FlatSet<CellId> done;
    warm_sumifs_cache(signatures, {book.state, book.mirror, formula_cells, done});
    EXPECT_EQ(fn::sumifs_cache_size(), c.signatures) << c.formula;
  }
  fn::clear_sumifs_result_cache();
}

}  // namespace
}  // namespace zem::core::scheduler
