#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/crates/compute-parser/tests/identity_workbook.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "domain-types/src/identity_formula_json.hpp"

namespace zem::core::store {
namespace {

using value::CellErrorKind;
using value::CellValue;

TEST(CellKey, JoinsRowAndColumnHexWithAColon) {
  const CellKey key = make_cell_key(1, doc::u128(0xab) << 64);
  EXPECT_EQ(key.view(), "00000000000000000000000000000001:00000000000000ab0000000000000000");
  EXPECT_EQ(split_cell_key("a:b:c"), std::pair(std::string_view("a"), std::string_view("b:c")));
  EXPECT_EQ(split_cell_key(":"), std::pair(std::string_view(), std::string_view()));
  EXPECT_EQ(split_cell_key("abc"), std::nullopt);
}

const cell::SheetId sheet(0x51);
const std::string sheet_hex(doc::id_hex(0x51).view());

// A document with one sheet whose cells are the given maps.
struct CellDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  ydoc::MapRef cells;
  CellDoc() {
    auto txn = handles.doc->write();
    cells = txn.insert_map(txn.insert_map(handles.roots.sheets, sheet_hex), "cells");
  }
  cell::CellId put(doc::u128 id, DocEntries entries) {
    auto txn = handles.doc->write();
    txn.insert_map(cells, doc::id_hex(id), std::move(entries));
    return cell::CellId(id);
  }
  std::optional<CellEntry> read(cell::CellId id) { return read_cell_entry(*handles.doc, handles.roots, sheet, id); }
};

TEST(CellEntries, ValuesRoundTripThroughTheDocument) {
  struct Case {
    CellValue written;
    CellValue read;
  };
  const Case cases[] = {
      {CellValue::text("#div/0!"), CellValue::error(CellErrorKind::Div0)},
      {CellValue::number(-0.0), CellValue::number(0)},
      {CellValue::error(CellErrorKind::Na, "lookup failed"), CellValue::error(CellErrorKind::Na)},
      {CellValue::boolean(true), CellValue::boolean(true)},
      {CellValue::text("TRUE"), CellValue::text("TRUE")},
      {CellValue::null(), CellValue::null()},
  };
  CellDoc d;
  doc::u128 id = 1;
  for (const auto& c : cases) {
    auto entry = d.read(d.put(id++, write_cell_entry(c.written, std::nullopt)));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->value, c.read) << value::debug_text(c.written);
    EXPECT_EQ(entry->formula, std::nullopt);
  }
  EXPECT_EQ(write_cell_entry(CellValue::boolean(true), std::nullopt).front().second, ydoc::Any(true));
}

TEST(CellEntries, FormulasGainALeadingEquals) {
  struct Case {
    std::optional<ydoc::Any> stored;
    std::optional<std::string> read;
  };
  const Case cases[] = {
      {"SUM(A1)", "=SUM(A1)"}, {"=SUM(A1)", "=SUM(A1)"}, {"", "="}, {1.0, std::nullopt}, {std::nullopt, std::nullopt},
  };
  CellDoc d;
  doc::u128 id = 1;
  for (const auto& c : cases) {
    DocEntries entries = write_cell_entry(CellValue::number(3), std::nullopt);
    if (c.stored) entries.emplace_back("f", *c.stored);
    auto entry = d.read(d.put(id++, std::move(entries)));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->formula, c.read);
    EXPECT_EQ(entry->value, CellValue::number(3));
  }
}

TEST(CellEntries, IdentityFormulaNeedsTemplateAndReadableReferences) {
  namespace ref = parser::identity_ref;
  const parser::IdentityFormula formula{"SUM({0})+{1}", {ref::Range{cell::CellId(1), cell::CellId(2)}, ref::Cell{cell::CellId(3), true, true}}, true, false};
  DocEntries full = write_cell_entry(CellValue::number(6), "=SUM(A1:B2)+$C$3");
  ASSERT_TRUE(add_identity_formula_entries(full, formula).has_value());
  struct Case {
    std::string name;
    DocEntries entries;
    std::optional<parser::IdentityFormula> read;
  };
  auto without = [&](std::string_view key) {
    DocEntries e = full;
    std::erase_if(e, [&](const auto& p) { return p.first == key; });
    return e;
  };
  auto replaced = [&](std::string_view key, ydoc::Any value) {
    DocEntries e = without(key);
    e.emplace_back(std::string(key), std::move(value));
    return e;
  };
  const Case cases[] = {
      {"complete", full, formula},
      {"no refs", without("fr"), std::nullopt},
      {"no template", without("ft"), std::nullopt},
      {"malformed refs", replaced("fr", "[{"), std::nullopt},
      {"unknown variant", replaced("fr", R"([{"Cel":{}}])"), std::nullopt},
      {"flag of another kind", replaced("fda", "true"),
       parser::IdentityFormula{formula.template_text, formula.refs, false, false}},
  };
  CellDoc d;
  doc::u128 id = 1;
  for (const auto& c : cases) {
    auto entry = d.read(d.put(id++, c.entries));
    ASSERT_TRUE(entry.has_value()) << c.name;
    EXPECT_EQ(entry->identity_formula, c.read) << c.name;
    EXPECT_EQ(entry->formula, "=SUM(A1:B2)+$C$3") << c.name;
    EXPECT_EQ(entry->value, CellValue::number(6)) << c.name;
  }
}

// Formula text, stored by identity and rendered back, means what it meant:
// held in memory, as JSON text and in a cell of the shared document.
TEST(CellEntries, IdentityFormulasRenderBackAsWrittenFromEveryStoredForm) {
  const char* const formulas[] = {
      "=SUM(A1,Sheet2!B2:C3)",
      "=VLOOKUP($A2,Sheet2!$A:$D,4,FALSE)",
      "=SUM(Sheet2!A:A)",
      "=SUM(Sheet2!$3:$3,'It''s'!B:C,4:5)",
      "=Sheet2!MyName+1",
      "='It''s'!Rate*Rate",
      "=A1&\"{0}\"",
      "={1}",
      "=SUM(1,IF(A1,{1},TODAY()))",
      "=B2&\"{{0}{00}}{x}{}{{\"&{7;8}",
  };
  CellDoc d;
  doc::u128 id = 1;
  for (const char* text : formulas) {
    parser::sample::Workbook book;
    const auto formula = parser::parse_formula_normalized(text, book, parser::sample::home);
    ASSERT_TRUE(formula.has_value()) << text;
    EXPECT_EQ(parser::format_ref_a1(*formula, book, false), text);

    const auto json = domain::identity_formula_to_json_string(*formula);
    ASSERT_TRUE(json.has_value()) << text;
    const auto from_json = domain::identity_formula_from_str(*json);
    ASSERT_TRUE(from_json.has_value()) << *json;
    EXPECT_EQ(parser::format_ref_a1(*from_json, book, false), text) << *json;

    DocEntries entries = write_cell_entry(CellValue::number(0), text);
    ASSERT_TRUE(add_identity_formula_entries(entries, *formula).has_value()) << text;
    const auto entry = d.read(d.put(id++, std::move(entries)));
    ASSERT_TRUE(entry.has_value() && entry->identity_formula.has_value()) << text;
    EXPECT_EQ(parser::format_ref_a1(*entry->identity_formula, book, false), text);
  }
}

TEST(CellEntries, MissingSheetCellsMapOrCellReadsAsAbsent) {
  CellDoc d;
  const cell::CellId present = d.put(7, write_cell_entry(CellValue::number(1), std::nullopt));
  {
    auto txn = d.handles.doc->write();
    txn.insert_map(d.handles.roots.sheets, doc::id_hex(0x52));                        // no "cells"
    txn.set(d.handles.roots.sheets, doc::id_hex(0x53), ydoc::make_any_map({}));      // plain map
    txn.set(d.cells, doc::id_hex(8), 5.0);                                           // plain cell value
  }
  EXPECT_TRUE(d.read(present).has_value());
  EXPECT_FALSE(d.read(cell::CellId(9)).has_value());
  EXPECT_FALSE(d.read(cell::CellId(8)).has_value());
  for (doc::u128 other : {0x52, 0x53, 0x54})
    EXPECT_FALSE(read_cell_entry(*d.handles.doc, d.handles.roots, cell::SheetId(other), present).has_value());
}

}  // namespace
}  // namespace zem::core::store
