#include "compute/core/src/eval/src/engine/names.hpp"
#include "compute/core/src/eval/src/lookup/indirect.hpp"
#include "compute/core/src/eval_bridge/src/override_context.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/names.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

CellValue na() { return err(CellErrorKind::Na); }
CellValue ref() { return err(CellErrorKind::Ref); }
CellValue value_error() { return err(CellErrorKind::Value); }
CellValue column(std::vector<CellValue> v) { return CellValue::column(std::move(v)); }
CellValue line(std::vector<CellValue> v) {
  std::size_t n = v.size();
  return grid(std::move(v), n);
}

// Data: A1:C3 holds 1..9 row by row; E1:F5 a text-and-number table; H1:H5
// 1,2,2,2,3; I1:I5 5,4,4,4,3; K1:O2 a two-row table; Q1 an error with a
// message. "Sheet 2" holds 42 in A1. Cell 90 is a formula place at D10.
mirror::DocMirror book() {
  std::vector<CellRow> cells;
  std::uint64_t id = 1;
  for (std::uint32_t r = 0; r < 3; ++r) {
    for (std::uint32_t c = 0; c < 3; ++c) cells.push_back({id++, r, c, num(r * 3 + c + 1)});
  }
  const CellValue first[] = {text("apple"), text("Banana"), text("cherry"), num(10), text("A*Bcd")};
  for (std::uint32_t r = 0; r < 5; ++r) {
    cells.push_back({id++, r, 4, first[r]});
    cells.push_back({id++, r, 5, num(100.0 * (r + 1))});
  }
  const double h[] = {1, 2, 2, 2, 3}, i[] = {5, 4, 4, 4, 3};
  for (std::uint32_t r = 0; r < 5; ++r) {
    cells.push_back({id++, r, 7, num(h[r])});
    cells.push_back({id++, r, 8, num(i[r])});
  }
  const CellValue top[] = {num(1), num(5), num(3), boolean(true), text("b")};
  const CellValue below[] = {text("one"), text("five"), text("three"), text("true"), text("bee")};
  for (std::uint32_t c = 0; c < 5; ++c) {
    cells.push_back({id++, 0, 10 + c, top[c]});
    cells.push_back({id++, 1, 10 + c, below[c]});
  }
  cells.push_back({id++, 0, 16, CellValue::error(CellErrorKind::Na, "kept")});
  cells.push_back({90, 9, 3, CellValue()});
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", cells));
  load(m, sheet_load(2, "Sheet 2", {{200, 0, 0, num(42)}}));
  domain::NamedRangeDef def{"Tax", NameScope::workbook(), parser::IdentityFormula{"=0.25", {}, false, false}, "=0.25"};
  mirror::mirror_upsert_defined_name(m.names, NameScope::workbook(), "Tax", std::move(def));
  return m;
}

const CellId kD10 = cell_id(90);

class NoFormulas final : public FormulaSource {
 public:
  const ASTNode* formula_of(CellId) const override { return nullptr; }
};

// The built-ins answer alike in the mirror context, with and without the
// column lookup index, and in the what-if context with nothing overridden.
void expect_in_every_context(const mirror::DocMirror& m, std::initializer_list<FormulaCase> cases) {
  expect_cases(m, cases);
  for (const FormulaCase& c : cases) {
    const std::string plain = shown(eval_in(m, c.formula, S1, c.at));
    ASTNode tree = parse(m, c.formula);
    LookupIndexCache cache;
    MirrorContext indexed(EvalHead{c.at, S1, &m}, &cache);
    EXPECT_EQ(shown(sync_block_on(indexed, tree)), plain) << c.formula << " indexed";
    NoFormulas formulas;
    CellValues overrides;
    OverrideState state;
    OverrideContext what_if(EvalHead{c.at, S1, &m}, overrides, formulas, state);
    EXPECT_EQ(shown(sync_block_on(what_if, tree)), plain) << c.formula << " what-if";
  }
}

TEST(Index, PicksCellsRowsAndColumnsOfAReference) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                      {"=INDEX(A1:C3,2,3)", num(6)},
                      {"=INDEX(A1:C3,2)", line({num(4), num(5), num(6)})},
                      {"=INDEX(A1:C3,0,2)", column({num(2), num(5), num(8)})},
                      {"=INDEX(A1:C3,0,0)", grid({num(1), num(2), num(3), num(4), num(5), num(6), num(7), num(8), num(9)}, 3)},
                      {"=INDEX(A1:C3,4,1)", ref()},
                      {"=INDEX(A1:C3,1,4)", ref()},
                      {"=INDEX(A1:A3,3)", num(7)},
                      {"=INDEX(A1:C1,3)", num(3)},
                      {"=INDEX(A1:C3,1.9,1)", num(1)},
                      {"=INDEX(A1:C3,-1,1)", column({num(1), num(4), num(7)})},
                      {"=INDEX(A1:C3,\"2\",\"3\")", num(6)},
                      {"=INDEX(A1:C3,\"x\",1)", value_error()},
                      {"=INDEX(A1:C3,1,)", line({num(1), num(2), num(3)})},
                      {"=INDEX(A1:C3,4294967297,1)", ref()},
                      {"=INDEX(A1:C3,4294967297)", ref()},
                      {"=INDEX(A1:A3,{1;3})", column({num(1), num(7)})},
                      {"=INDEX(A2:A3,{1;0})", column({num(4), ref()})},
                      {"=INDEX(A1:C3,{1,2},{3,1})", line({num(3), num(4)})},
                      {"=INDEX(A1:A3,{1,#N/A})", line({num(1), na()})},
                      {"=INDEX(A1:A3,{1,4294967297})", line({num(1), ref()})},
                      {"=INDEX(Q1:Q2,1)", CellValue::error(CellErrorKind::Na, "kept")},
                      {"=INDEX(A1:C3,#N/A,1/0)", err(CellErrorKind::Div0)},
                      {"=INDEX(A1:C3)", value_error()},
                      {"=INDEX(A1:C3,1,1,1)", value_error()},
                      {"=INDEX('Sheet 2'!A1:A2,1)", num(42)},
                  });
}

TEST(Index, IndexesArraysAndPlainValues) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                      {"=INDEX({1,2;3,4},2,1)", num(3)},
                      {"=INDEX({1,2;3,4},2)", line({num(3), num(4)})},
                      {"=INDEX({1,2,3},2)", num(2)},
                      {"=INDEX({1;2;3},0)", column({num(1), num(2), num(3)})},
                      {"=INDEX({1,2;3,4},3,0)", ref()},
                      {"=INDEX({1,2;3,4},0,3)", column({ref(), ref()})},
                      {"=INDEX(5,1,1)", num(5)},
                      {"=INDEX(5,0)", num(5)},
                      {"=INDEX(5,2)", ref()},
                      {"=INDEX(5,{1,2})", ref()},
                      {"=INDEX(1/0,{1,2})", err(CellErrorKind::Div0)},
                      {"=INDEX({1,2;3,4},{1;2},{2;1})", column({num(2), num(3)})},
                      {"=INDEX({1,2;3,4},{1,2,3},{2})", line({num(2)})},
                  });
}

TEST(Match, FindsPositionsByMatchType) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                                       {"=MATCH(2,{1,2,3})", num(2)},
                                       {"=MATCH(2.5,{1,2,3},1)", num(2)},
                                       {"=MATCH(0,{1,2,3},1)", na()},
                                       {"=MATCH(\"b\",{\"a\",\"B\",\"c\"},0)", num(2)},
                                       {"=MATCH(2,H1:H5,1)", num(4)},
                                       {"=MATCH(2,H1:H5,0)", num(2)},
                                       {"=MATCH(2.5,H1:H5)", num(4)},
                                       {"=MATCH(0.5,H1:H5,1)", na()},
                                       {"=MATCH(4,I1:I5,-1)", num(2)},
                                       {"=MATCH(3.5,I1:I5,-1)", num(2)},
                                       {"=MATCH(6,I1:I5,-1)", na()},
                                       {"=MATCH(\"banana\",E1:E5,0)", num(2)},
                                       {"=MATCH(\"b*\",E1:E5,0)", num(2)},
                                       {"=MATCH(\"?herry\",E1:E5,0)", num(3)},
                                       {"=MATCH(\"a~*b*\",E1:E5,0)", num(5)},
                                       {"=MATCH(\"z*\",E1:E5,0)", na()},
                                       {"=MATCH(10,E1:E5,0)", num(4)},
                                       {"=MATCH(\"10\",E1:E5,0)", na()},
                                       {"=MATCH(2,H2:H3,0)", num(1)},
                                       {"=MATCH(1,H2:H5,0)", na()},
                                       {"=MATCH(4,{1,2;4,5},0)", num(2)},
                                       {"=MATCH(5,{1,2;4,5},0)", na()},
                                       {"=MATCH(7,7,0)", num(1)},
                                       {"=MATCH(7,#REF!,0)", na()},
                                       {"=MATCH({1;3},{1,2,3},0)", column({num(1), num(3)})},
                                       {"=MATCH({1;#DIV/0!},{1,2,3},0)", column({num(1), err(CellErrorKind::Div0)})},
                                       {"=MATCH(2,H1:H5,Z99)", num(4)},
                                       {"=MATCH(2,{1,2,3},\"0\")", num(2)},
                                       {"=MATCH(2,{1,2,3},0.9)", num(2)},
                                       {"=MATCH(2,{3,2,1},-1.5)", num(2)},
                                       {"=MATCH(2,{1,2,3},2)", value_error()},
                                       {"=MATCH(2,{1,2,3},\"x\")", value_error()},
                                       {"=MATCH(#N/A,A1:A3,\"x\")", value_error()},
                                       {"=MATCH(Q1,A1:A3,0)", na()},
                                       {"=MATCH(1)", value_error()},
                                   });
}

TEST(TableLookups, VlookupMatchesExactlyApproximatelyAndByPattern) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                                       {"=VLOOKUP(\"banana\",E1:F5,2,FALSE)", num(200)},
                                       {"=VLOOKUP(\"b*\",E1:F5,2,FALSE)", num(200)},
                                       {"=VLOOKUP(\"a~*b*\",E1:F5,2,FALSE)", num(500)},
                                       {"=VLOOKUP(\"1*\",E1:F5,2,FALSE)", num(400)},
                                       {"=VLOOKUP(\"x*\",E1:F5,2,FALSE)", na()},
                                       {"=VLOOKUP(10,E1:F5,2,FALSE)", num(400)},
                                       {"=VLOOKUP(\"10\",E1:F5,2,FALSE)", na()},
                                       {"=VLOOKUP(\"grape\",E1:F5,2,FALSE)", na()},
                                       {"=VLOOKUP(2.5,H1:I5,2)", num(4)},
                                       {"=VLOOKUP(2.5,H1:I5,2,)", num(4)},
                                       {"=VLOOKUP(0,H1:I5,2,TRUE)", na()},
                                       {"=VLOOKUP(3,H1:I5,2,TRUE)", num(3)},
                                       {"=VLOOKUP(2,H1:I5,2.9,FALSE)", num(4)},
                                       {"=VLOOKUP(2,H1:I5,TRUE,FALSE)", num(2)},
                                       {"=VLOOKUP(2,H1:I5,\"2\",FALSE)", num(4)},
                                       {"=VLOOKUP(2,H1:I5,0,FALSE)", value_error()},
                                       {"=VLOOKUP(2,H1:I5,FALSE,FALSE)", value_error()},
                                       {"=VLOOKUP(2,H1:I5,Z99,FALSE)", value_error()},
                                       {"=VLOOKUP(99,H1:I5,3,FALSE)", ref()},
                                       {"=VLOOKUP(2,H1:I5,10000000000,FALSE)", ref()},
                                       {"=VLOOKUP(99,{1,2},3,FALSE)", na()},
                                       {"=VLOOKUP(1,{1,2},3,FALSE)", ref()},
                                       {"=VLOOKUP(Z99,H1:I5,2)", na()},
                                       {"=VLOOKUP({1;2;3},H1:I5,2,FALSE)", column({num(5), num(4), num(3)})},
                                       {"=VLOOKUP({1,2;3,4},H1:I5,2,FALSE)", value_error()},
                                       {"=VLOOKUP({1;#N/A},H1:I5,2,FALSE)", column({num(5), na()})},
                                       {"=VLOOKUP(Q1,H1:I5,2,FALSE)", na()},
                                       {"=VLOOKUP(1,H1:I5,2,\"x\")", value_error()},
                                       {"=VLOOKUP(1,H1:I5)", value_error()},
                                       {"=VLOOKUP(1,H1:I5,2,FALSE,1)", value_error()},
                                       {"=VLOOKUP(1,5,1,FALSE)", value_error()},
                                       {"=VLOOKUP(2,H:I,2,FALSE)", num(4)},
                                       {"=VLOOKUP(2,H3:I5,2,FALSE)", num(4)},
                                       {"=VLOOKUP(1,H2:I5,2,FALSE)", na()},
                                   });
}

TEST(TableLookups, HlookupSearchesTheFirstRow) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                                       {"=HLOOKUP(5,K1:O2,2,FALSE)", text("five")},
                                       {"=HLOOKUP(TRUE,K1:O2,2,FALSE)", text("true")},
                                       {"=HLOOKUP(\"B\",K1:O2,2,FALSE)", text("bee")},
                                       {"=HLOOKUP(\"b*\",K1:O2,2,FALSE)", na()},
                                       {"=HLOOKUP(4,K1:L2,2)", text("one")},
                                       {"=HLOOKUP(5,K1:O2,3,FALSE)", ref()},
                                       {"=HLOOKUP(7,{1,7;2,8},2,FALSE)", num(8)},
                                       {"=HLOOKUP(7,{1,7;2,8},3,FALSE)", ref()},
                                       {"=HLOOKUP(9,{1,7;2,8},3,FALSE)", na()},
                                   });
  // Over unsorted stored cells the row index takes the largest key not above
  // the value; the bisection of an array meets another.
  expect_cases(m, {{"=HLOOKUP(4,K1:M2,2)", text("three")}, {"=HLOOKUP(4,{1,5,3;1,2,3},2)", num(1)}});
}

TEST(Offset, MovesAndSizesARectangle) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                      {"=OFFSET(A1,1,1)", num(5)},
                      {"=OFFSET(A1,1,1,2,2)", grid({num(5), num(6), num(8), num(9)}, 2)},
                      {"=OFFSET(A1:B2,1,1)", grid({num(5), num(6), num(8), num(9)}, 2)},
                      {"=OFFSET(C3,0,0,-2,-2)", grid({num(5), num(6), num(8), num(9)}, 2)},
                      {"=OFFSET(A1,-1,0)", ref()},
                      {"=OFFSET(A1,0,0,0,1)", ref()},
                      {"=OFFSET(A1,1.9,0)", num(4)},
                      {"=OFFSET(A1,-1.9,1)", ref()},
                      {"=OFFSET(A1,\"1\",0)", num(4)},
                      {"=OFFSET(A1,TRUE,0)", num(4)},
                      {"=OFFSET(A1,Z99,0)", num(1)},
                      {"=OFFSET(A1,\"x\",0)", value_error()},
                      {"=OFFSET(A1,#N/A,0)", na()},
                      {"=OFFSET(OFFSET(A1,1,1),1,1)", ref()},
                      {"=OFFSET(5,1,1)", ref()},
                      {"=OFFSET(A1,0,0,,2)", line({num(1), num(2)})},
                      {"=OFFSET(A1,2000000,0)", CellValue()},
                      {"=OFFSET(A1,4294967295,0)", CellValue()},
                      {"=OFFSET(A1,4294967296,0)", ref()},
                      {"=OFFSET(A1,0,0,4294967297,1)", ref()},
                      {"=OFFSET(A1,1E300,1E300)", ref()},
                      {"=COUNT(OFFSET(A1,0,0,1048576,16384))", num(28)},
                      {"=OFFSET(A1,1)", value_error()},
                      {"=OFFSET('Sheet 2'!A1,0,0)", num(42)},
                  });
}

TEST(ComputedReferences, RangeOperandsFromOffsetAndIndex) {
  mirror::DocMirror m = book();
  const CellValue a1b3 = grid({num(1), num(2), num(4), num(5), num(7), num(8)}, 2);
  expect_in_every_context(m, {
                      {"=A1:OFFSET(A1,2,1)", a1b3},
                      {"=OFFSET(C3,0,0,-2,-2):C3", grid({num(5), num(6), num(8), num(9)}, 2)},
                      {"=A1:'Sheet 2'!B2", ref()},
                      {"=A1:INDEX(A1:C3,0,2)", a1b3},
                      {"=A1:INDEX(A1:C1,2)", line({num(1), num(2)})},
                      {"=A1:INDEX(A1:C3,3)", grid({num(1), num(2), num(3), num(4), num(5), num(6), num(7), num(8), num(9)}, 3)},
                      {"=A1:OFFSET(A1,-1,0)", value_error()},
                      {"=A1:OFFSET(A1,0,0,0)", value_error()},
                      {"=A1:OFFSET(A1,NA(),0)", value_error()},
                      {"=A1:OFFSET(OFFSET(A1,1,1),1,1)", value_error()},
                      {"=A1:OFFSET(B2:C3,1,1,,1)",
                       grid({num(1), num(2), num(3), num(4), num(5), num(6), num(7), num(8), num(9), CellValue(), CellValue(), CellValue()}, 3)},
                      {"=A1:INDEX(A1:C3,4,1)", value_error()},
                      {"=A1:INDEX(A1:C3,-1,1)", value_error()},
                      {"=A1:INDEX(A1:C3,1,1,1)", value_error()},
                      {"=SUM(A1:INDEX(A1:C3,2,2))", num(12)},
                      {"=INDEX(OFFSET(A1,1,1,2,2),2,2)", num(9)},
                      {"=INDEX((A1:C3),2,2)", num(5)},
                  });
}

TEST(Indirect, ReadsAOneReferencesAndNames) {
  mirror::DocMirror m = book();
  expect_in_every_context(m, {
                      {"=INDIRECT(\"B2\")", num(5)},
                      {"=INDIRECT(\" b2 \")", num(5)},
                      {"=INDIRECT(\"$B$2\")", num(5)},
                      {"=INDIRECT(\"B2:C3\")", grid({num(5), num(6), num(8), num(9)}, 2)},
                      {"=INDIRECT(\"B2:B2\")", num(5)},
                      {"=INDIRECT(\"'Sheet 2'!A1\")", num(42)},
                      {"=INDIRECT(\"Nope!A1\")", CellValue::error(CellErrorKind::Ref, "Sheet 'Nope' not found in INDIRECT")},
                      {"=INDIRECT(\"A:A\")", CellValue::error(CellErrorKind::Ref, "Invalid reference 'A' in INDIRECT")},
                      {"=INDIRECT(\"R1C1\")", CellValue::error(CellErrorKind::Ref, "Invalid reference 'R1C1' in INDIRECT")},
                      {"=INDIRECT(\"A0\")", CellValue::error(CellErrorKind::Ref, "Invalid reference 'A0' in INDIRECT")},
                      {"=INDIRECT(\"A1:B2:C3\")", CellValue::error(CellErrorKind::Ref, "Invalid reference 'B2:C3' in INDIRECT")},
                      {"=INDIRECT(\"  \")", CellValue::error(CellErrorKind::Ref, "Empty reference in INDIRECT")},
                      {"=INDIRECT(Z99)", CellValue::error(CellErrorKind::Ref, "Empty reference in INDIRECT")},
                      {"=INDIRECT(5)", CellValue::error(CellErrorKind::Ref, "Invalid reference '5' in INDIRECT")},
                      {"=INDIRECT(\"B2\",FALSE)", ref()},
                      {"=INDIRECT(\"B2\",0)", ref()},
                      {"=INDIRECT(\"B2\",1)", num(5)},
                      {"=INDIRECT(\"B2\",)", num(5)},
                      {"=INDIRECT(\"B2\",\"x\")", value_error()},
                      {"=INDIRECT(\"Tax\")", num(0.25)},
                      {"=INDIRECT(\" Tax \")", CellValue::error(CellErrorKind::Ref, "Invalid reference 'Tax' in INDIRECT")},
                      {"=INDIRECT(\"Tax2024\")", CellValue()},
                      {"=INDIRECT(\"Z1048577\")", CellValue()},
                      {"=INDIRECT(1/0)", err(CellErrorKind::Div0)},
                      {"=INDIRECT({\"B2\"})", value_error()},
                      {"=INDIRECT()", value_error()},
                      {"=INDIRECT(LAMBDA(x,x))", std::string("Evaluation error: LAMBDA is not available yet")},
                  });
}

TEST(Indirect, HostileTextsGiveErrorValues) {
  mirror::DocMirror m = book();
  const std::string huge(100'000, 'A');
  struct Hostile {
    std::string text;
    CellErrorKind kind;
  };
  const Hostile cases[] = {
      {huge, CellErrorKind::Ref},
      {huge + "1", CellErrorKind::Ref},
      {"A" + std::string(100'000, '9'), CellErrorKind::Ref},
      {huge + "!A1", CellErrorKind::Ref},
      {"'" + huge + "'!A1", CellErrorKind::Ref},
      {std::string(100'000, '!'), CellErrorKind::Ref},
      {std::string(50'000, ':') + "A1", CellErrorKind::Ref},
  };
  for (const Hostile& c : cases) {
    ValueResult r = eval_in(m, "=INDIRECT(\"" + c.text + "\")");
    ASSERT_TRUE(r) << c.text.substr(0, 20);
    ASSERT_NE(r->as_error(), nullptr) << c.text.substr(0, 20);
    EXPECT_EQ(r->as_error()->kind, c.kind) << c.text.substr(0, 20);
  }
  // A whole grid reads only what the sheet holds.
  ValueResult whole = eval_in(m, "=COUNT(INDIRECT(\"A1:XFD1048576\"))");
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, num(28));
}

TEST(Indirect, ReadsOnlyCellShapedTexts) {
  using Cell = std::optional<std::pair<std::uint32_t, std::uint32_t>>;
  EXPECT_EQ(parse_a1_cell_text("B2"), Cell({1, 1}));
  EXPECT_EQ(parse_a1_cell_text(" $aa$+10 "), Cell({9, 26}));
  EXPECT_EQ(parse_a1_cell_text("XFD1048576"), Cell({1048575, 16383}));
  for (std::string_view bad : {"", "B", "2", "B0", "B-1", "B2x", "B 2", "B4294967296", "$$B2", "B$$2"}) {
    EXPECT_EQ(parse_a1_cell_text(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zem::core::eval
