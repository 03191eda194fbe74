#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/tables.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::graph {
// Readable failures: "A1" for a cell, "[A1:B2]" or "[A1:B2 selective]" for a rectangle.
std::string a1_name(std::uint32_t row, std::uint32_t col);
inline void PrintTo(const Precedent& p, std::ostream* out);
}  // namespace zem::graph

namespace zem::core::scheduler {
namespace {

using cell::CellId;
using cell::SheetId;
using graph::Precedent;
using graph::RangeKey;

const SheetId kSheet1(0xAB, 1);
const SheetId kSheet2(0xAB, 2);

// Cell identities encode their place, so expectations can name cells.
CellId cell_at(SheetId sheet, std::uint32_t row, std::uint32_t col) {
  return CellId(0xCE00 + sheet.low(), std::uint64_t(row) << 20 | col);
}

// A test's own A1 text; a typo fails the test rather than naming some cell.
mirror::CellPosition place(std::string_view a1) { return mirror::a1_cell_to_position(a1).value(); }

Precedent C(std::string_view a1, SheetId sheet = kSheet1) {
  mirror::CellPosition p = place(a1);
  return Precedent::cell(cell_at(sheet, p.row, p.col));
}

Precedent R(std::string_view a1, bool selective = false, SheetId sheet = kSheet1) {
  std::size_t colon = a1.find(':');
  mirror::CellPosition a = place(a1.substr(0, colon));
  mirror::CellPosition b = colon == std::string_view::npos ? a : place(a1.substr(colon + 1));
  return Precedent::range(RangeKey{sheet, a.row, a.col, b.row, b.col}, selective);
}

// Parses with the mirror's cells resolved to their identities.
class MirrorResolver : public parser::SheetResolver {
 public:
  explicit MirrorResolver(const mirror::DocMirror& mirror) : mirror_(mirror) {}
  parser::RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    if (auto id = mirror_.cell_id_at(sheet, row, col)) return parser::Resolved{*id};
    return parser::Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return mirror_.sheet_id_by_name(name); }
  SheetId current_sheet() const override { return kSheet1; }

 private:
  const mirror::DocMirror& mirror_;
};

class References : public ::testing::Test {
 protected:
  References() {
    std::vector<mirror::CellLoad> cells;
    // A1:B3 and the 16 x 16 block D1:S16 hold cells; B9 and everything else is empty.
    for (std::uint32_t r = 0; r < 3; ++r) {
      for (std::uint32_t c = 0; c < 2; ++c) cells.push_back(load(kSheet1, r, c));
    }
    for (std::uint32_t r = 0; r < 16; ++r) {
      for (std::uint32_t c = 3; c < 19; ++c) cells.push_back(load(kSheet1, r, c));
    }
    EXPECT_TRUE(mirror::load_sheet(mirror, {kSheet1, "Sheet1", 0, 0, cells}).has_value());
    EXPECT_TRUE(mirror::load_sheet(mirror, {kSheet2, "Sheet2", 0, 0, {load(kSheet2, 0, 0)}}).has_value());
  }

  static mirror::CellLoad load(SheetId sheet, std::uint32_t row, std::uint32_t col) {
    return mirror::CellLoad{cell_at(sheet, row, col), row, col, value::CellValue::number(1), {}, false, {}};
  }

  ReferenceCollection collect(std::string_view text, std::optional<std::uint32_t> row = std::nullopt) {
    MirrorResolver resolver(mirror);
    auto parsed = parser::parse_formula(text, &resolver);
    EXPECT_TRUE(parsed.has_value()) << text;
    if (!parsed) return {};
    return collect_references(parsed->expr, kSheet1, mirror, row);
  }

  mirror::DocMirror mirror;
};

using List = graph::PrecedentList;

struct Case {
  const char* formula;
  List expected;
  bool is_volatile = false;
};

TEST_F(References, WalkTheTreeAsTheFormulaReadsIt) {
  std::vector<Case> cases = {
      {"=A1+A1", {C("A1")}},
      {"=B9", {R("B9")}},
      {"=SUM(A1:B2)", {R("A1:B2"), C("A1"), C("B1"), C("A2"), C("B2")}},
      {"=SUM(D1:S16)", {R("D1:S16"), C("D1"), C("S16")}},
      {"=SUM(D1:S15)", {R("D1:S15"), C("D1"), C("E1"), C("F1"), C("G1")}},  // checked by prefix below
      {"=INDEX(A1:B2, 1, 1)", {R("A1:B2", true)}},
      {"=SUM(INDEX(A1:B2, 1, 1))", {R("A1:B2", true)}},
      {"=INDEX(SUM(A1:B2), 1)", {R("A1:B2"), C("A1"), C("B1"), C("A2"), C("B2")}},
      {"=IFS(A1>0, B1:B3)", {C("A1"), R("B1:B3", true)}},
      {"=CHOOSE(A1:A2, B1:B2)", {R("A1:A2"), C("A1"), C("A2"), R("B1:B2", true)}},
      {"=VLOOKUP(A1, A1:B3, 2)", {C("A1"), R("A1:B3", true)}},
      {"=ROW(A1)", {}},
      {"=COLUMNS(Sheet2!A1:C3)", {}},
      {"=ROW(OFFSET(A1, 1, 1))", {C("A1")}, true},
      {"=CELL(\"row\", B2)", {}},
      {"=CELL(\"contents\", B2)", {C("B2")}},
      {"=now()", {}, true},
      {"=IF(A1>0, TODAY(), 0)", {C("A1")}, true},
      {"=IF(A1>0, ROUND(A1*1.1, 2), CONCAT(A1, UPPER(\"x\")))", {C("A1")}},
      {"=Sheet2!A1+Sheet2!B5", {C("A1", kSheet2), R("B5", false, kSheet2)}},
      {"=-(A1)&{1,2;3,4}", {C("A1")}},
  };
  for (const Case& c : cases) {
    ReferenceCollection got = collect(c.formula);
    if (std::string_view(c.formula) == "=SUM(D1:S15)") {
      // 15 x 16 = 240 cells: all listed, row by row.
      ASSERT_EQ(got.precedents.size(), 241u);
      EXPECT_EQ(List(got.precedents.begin(), got.precedents.begin() + 5), c.expected);
      EXPECT_EQ(got.precedents.back(), C("S15"));
      continue;
    }
    EXPECT_EQ(got.precedents, c.expected) << c.formula;
    EXPECT_EQ(got.is_volatile, c.is_volatile) << c.formula;
  }
}

TEST_F(References, RangeAcrossSheetsLivesOnTheStartSheet) {
  parser::ASTNode range(parser::RangeRef{parser::Positional{kSheet1, 4, 4}, parser::Positional{kSheet2, 1, 1}, {}, {},
                                         parser::RangeType::CellRange});
  ReferenceCollection got = collect_references(range, kSheet1, mirror, std::nullopt);
  EXPECT_EQ(got.precedents.front(), R("B2:E5"));
}

TEST_F(References, UnplaceableEndsFallBackToSingleReferences) {
  CellId ghost(0xDEAD, 1);
  parser::ASTNode range(parser::RangeRef{parser::Resolved{ghost}, parser::Positional{kSheet1, 8, 1}, {}, {},
                                         parser::RangeType::CellRange});
  ReferenceCollection got = collect_references(range, kSheet1, mirror, std::nullopt);
  EXPECT_EQ(got.precedents, (List{Precedent::cell(ghost), R("B9")}));
}

TEST_F(References, CellsInsideASpilledArrayNameItsAnchorOnce) {
  CellId anchor = cell_at(kSheet1, 0, 1);  // B1 spills over B1:B6
  mirror.projections.insert_projection({anchor, kSheet1, 0, 1, 6, 1});
  EXPECT_EQ(collect("=SUM(B5:B6)").precedents, (List{R("B5:B6"), C("B1")}));
  EXPECT_EQ(collect("=B5").precedents, (List{R("B5"), C("B1")}));
  EXPECT_EQ(collect("=B2").precedents, (List{C("B2"), C("B1")}));
  EXPECT_EQ(collect("=B1").precedents, (List{C("B1")}));
}

TEST_F(References, DefinedNamesPreferTheSheetScope) {
  auto define = [&](const mirror::NameScope& scope, std::string name, std::vector<parser::IdentityFormulaRef> refs) {
    domain::NamedRangeDef def{name, scope, parser::IdentityFormula{"={0}", std::move(refs), false, false}, {}};
    mirror::mirror_upsert_defined_name(mirror.names, scope, std::move(name), std::move(def));
  };
  define(mirror::NameScope::workbook(), "Rate", {parser::identity_ref::Cell{cell_at(kSheet1, 0, 0)}});
  define(mirror::NameScope::of_sheet(kSheet1), "Rate",
         {parser::identity_ref::Range{cell_at(kSheet1, 0, 0), cell_at(kSheet1, 2, 1)}});
  CellId sheet_rate = *mirror::mirror_find_defined_name(mirror.names, mirror::NameScope::of_sheet(kSheet1), "rate");
  EXPECT_EQ(collect("=RATE*2").precedents, (List{Precedent::cell(sheet_rate), R("A1:B3"), C("A1"), C("B3")}));
  EXPECT_TRUE(collect("=Missing+1").precedents.empty());
}

TEST_F(References, StructuredReferencesSpanTheirColumnsAndListOnlyThem) {
  // Columns Qty, Price, Note, Tax on A:D, header on row 1, data on rows 2 and 3.
  mirror::TableRecord table;
  table.name = "Sales";
  table.sheetId = uuid::to_hex(uuid::from_u128(kSheet1.value));
  for (std::string name : {"Qty", "Price", "Note", "Tax"}) table.columns.push_back({.name = name});
  table.range = {0, 0, 2, 3};
  table.hasHeaderRow = true;
  mirror::mirror_upsert_table(mirror, table);
  EXPECT_EQ(collect("=SUM(sales[[Qty],[Tax]])").precedents, (List{R("A2:D3"), C("A2"), C("D2"), C("A3"), C("D3")}));
  EXPECT_EQ(collect("=SUM(Sales[#Headers])").precedents, (List{R("A1:D1"), C("A1"), C("B1"), C("D1")}));  // C1 holds no cell
  EXPECT_EQ(collect("=Sales[@Price]", 2).precedents, (List{R("B3:B3"), C("B3")}));
  EXPECT_TRUE(collect("=Sales[@Price]").precedents.empty());
  EXPECT_TRUE(collect("=SUM(Sales[Missing])").precedents.empty());
  EXPECT_TRUE(collect("=SUM(Nowhere[Qty])").precedents.empty());
}

TEST_F(References, DeepOperatorChainsDoNotExhaustTheStack) {
  std::string text = "=A1";
  for (int i = 0; i < 100000; ++i) text += "+A1";
  ReferenceCollection got = collect(text);
  EXPECT_EQ(got.precedents, List{C("A1")});
}

}  // namespace
}  // namespace zem::core::scheduler

namespace zem::graph {
std::string a1_name(std::uint32_t row, std::uint32_t col) {
  std::string letters;
  for (std::uint32_t c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}
inline void PrintTo(const Precedent& p, std::ostream* out) {
  if (p.is_cell()) {
    *out << "Cell(" << std::hex << p.cell_id().high() << ":" << p.cell_id().low() << std::dec << ")";
    return;
  }
  RangeKey k = p.key();
  *out << "[" << a1_name(k.r1, k.c1) << ":" << a1_name(k.r2, k.c2) << (p.selective() ? " selective" : "") << "]";
}
}  // namespace zem::graph
