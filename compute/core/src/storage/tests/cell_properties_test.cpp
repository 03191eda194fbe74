#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/formats/style_palette.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

const cell::SheetId sheet(0x51);
const std::string cell_key(doc::id_hex(0x7).view());

std::map<std::string, json::JsonValue> object(std::string_view text) {
  std::map<std::string, json::JsonValue> members;
  const auto parsed = json::parse_json_value(text);
  for (const auto& member : parsed->as_object()) members.insert_or_assign(member.key, member.value);
  return members;
}

// A workbook with a palette (index 3 italic, 5 unreadable) and one sheet.
struct PropertiesDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  ydoc::MapRef properties;
  PropertiesDoc(bool with_properties = true) {
    auto txn = handles.doc->write();
    txn.insert_map(handles.roots.workbook, style_palette_key,
                   {{"2", R"({"bold":true})"}, {"3", R"({"italic":true})"}, {"5", "{"}});
    const ydoc::MapRef sheet_map = txn.insert_map(handles.roots.sheets, doc::id_hex(sheet.value));
    if (with_properties) properties = txn.insert_map(sheet_map, properties_key);
  }
  void put(ydoc::Any entry) {
    auto txn = handles.doc->write();
    txn.set(properties, cell_key, std::move(entry));
  }
  void put_map(DocEntries entries) {
    auto txn = handles.doc->write();
    txn.insert_map(properties, cell_key, std::move(entries));
  }
  std::optional<CellProperties> read() { return read_cell_properties(*handles.doc, handles.roots, sheet, cell_key); }
  DocEntries stored() {
    const auto txn = handles.doc->read();
    DocEntries out;
    auto map = txn.get(properties, cell_key).map();
    if (!map) return out;
    for (auto& [k, v] : txn.entries(*map)) out.emplace_back(k, *v.plain());
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
  }
};

CellFormat bold() {
  CellFormat f;
  f.bold = true;
  return f;
}
CellFormat italic() {
  CellFormat f;
  f.italic = true;
  return f;
}

TEST(CellProperties, PaletteReferencesReadThroughTheWorkbookPalette) {
  struct Case {
    const char* text;
    std::optional<CellFormat> format;
    bool record;
  };
  const Case cases[] = {
      {R"({"s":3,"vm":1})", italic(), true},
      {R"({"s":-1})", std::nullopt, true},
      {R"({"s":2.0})", std::nullopt, true},
      {R"({"s":"2"})", std::nullopt, true},
      {R"({"s":4294967298})", bold(), true},  // low 32 bits name entry 2
      {R"({"s":5})", std::nullopt, true},     // unreadable palette entry
      {R"({"s":9})", std::nullopt, true},     // no such entry
      {"{}", std::nullopt, false},
      {"3", std::nullopt, false},
      {"{", std::nullopt, false},
  };
  for (const Case& c : cases) {
    PropertiesDoc doc;
    doc.put(c.text);
    auto read = doc.read();
    ASSERT_EQ(read.has_value(), c.record) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->format, c.format) << c.text;
    EXPECT_EQ(read->extras, object(c.text)) << c.text;
    EXPECT_FALSE(read->provenance || read->validation || read->connection_id);
  }
}

TEST(CellProperties, PropertyMapsReadTheirParts) {
  PropertiesDoc doc;
  doc.put_map({{"xi", 1.0}});
  EXPECT_EQ(doc.read(), std::nullopt);

  doc.put_map({{"bd", R"({"top":{"style":"thin"}})"}});
  auto framed = doc.read();
  ASSERT_TRUE(framed && framed->format && framed->format->borders);
  EXPECT_EQ(framed->format->borders->top->style, "thin");
  EXPECT_FALSE(framed->format->bold);

  struct Extras {
    const char* text;
    std::map<std::string, json::JsonValue> expected;
  };
  const Extras extras[] = {
      {R"([1,2])", {}},
      {R"({"a":1} x)", {}},
      {" {\"a\":1,\"a\":2}\n", object(R"({"a":2})")},
      {R"({"bd":"{","pv":1})", object(R"({"bd":"{","pv":1})")},
  };
  for (const Extras& e : extras) {
    doc.put_map({{"pv", "source"}, {"bd", "{not json"}, {"ex", e.text}});
    auto read = doc.read();
    ASSERT_TRUE(read) << e.text;
    EXPECT_EQ(read->provenance, "source");
    EXPECT_EQ(read->format, std::nullopt);
    EXPECT_EQ(read->extras, e.expected) << e.text;
  }
}

TEST(CellProperties, EveryPartSurvivesAWrite) {
  PropertiesDoc doc;
  CellProperties record;
  record.format = bold();
  record.format->fontSize = 10500;
  record.format->borders.emplace().bottom = domain::CellBorderSide{.style = "double", .colorTint = 0.5};
  record.format->gradientFill.emplace().gradientType = "linear";
  record.format->gradientFill->stops.push_back({0.5, "#FF0000"});
  record.provenance = "import";
  record.validation = "ok";
  record.connection_id = "conn-1";
  record.extras = object(R"({"cm":true,"list":[1,null,"x"]})");
  write_cell_properties(*doc.handles.doc, doc.handles.roots, sheet, cell_key, record);
  EXPECT_EQ(doc.read(), record);
  auto all = read_all_cell_properties(*doc.handles.doc, doc.handles.roots, sheet);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], std::pair(cell_key, record));
}

TEST(CellProperties, FormatEditsTurnPaletteReferencesIntoPropertyMaps) {
  PropertiesDoc doc;
  doc.put(R"({"s":3,"cm":true})");
  merge_cell_properties_format(*doc.handles.doc, doc.handles.roots, sheet, cell_key, bold());
  EXPECT_EQ(doc.stored(), (DocEntries{{"bo", true}, {"ex", R"({"cm":true})"}, {"it", true}}));

  // Listed twice: both writes start from the state read before either.
  PropertiesDoc twice;
  twice.put_map({{"fs", 9000.0}});
  const std::string keys[] = {cell_key, cell_key};
  set_range_format_properties(*twice.handles.doc, twice.handles.roots, sheet, keys, bold());
  EXPECT_EQ(twice.stored(), (DocEntries{{"bo", true}, {"fs", 9000.0}}));
}

TEST(CellProperties, ClearingKeepsAnnotationsAndDropsEmptyEntries) {
  const std::string keys[] = {cell_key};
  PropertiesDoc annotated;
  annotated.put_map({{"bo", true}, {"pv", "p"}});
  clear_range_format_properties(*annotated.handles.doc, annotated.handles.roots, sheet, keys);
  EXPECT_EQ(annotated.stored(), (DocEntries{{"pv", "p"}}));

  PropertiesDoc formatted;
  formatted.put(R"({"s":3})");
  clear_range_format_properties(*formatted.handles.doc, formatted.handles.roots, sheet, keys);
  EXPECT_EQ(formatted.read(), std::nullopt);
  const auto txn = formatted.handles.doc->read();
  EXPECT_TRUE(txn.get(formatted.properties, cell_key).absent());
}

TEST(CellProperties, SheetsWithoutAPropertiesMapStayUnchanged) {
  PropertiesDoc doc(false);
  const auto before = doc.handles.doc->read().encode_state_vector();
  const std::string keys[] = {cell_key};
  merge_cell_properties_format(*doc.handles.doc, doc.handles.roots, sheet, cell_key, bold());
  set_range_format_properties(*doc.handles.doc, doc.handles.roots, sheet, keys, bold());
  clear_range_format_properties(*doc.handles.doc, doc.handles.roots, sheet, keys);
  EXPECT_EQ(doc.handles.doc->read().encode_state_vector(), before);
  EXPECT_EQ(doc.read(), std::nullopt);
  EXPECT_TRUE(read_all_cell_properties(*doc.handles.doc, doc.handles.roots, sheet).empty());
}

}  // namespace
}  // namespace zem::core::store

namespace zem::core::store {
namespace {

TEST(StylePalette, ImportsReplaceOrAppendAndReferencesReadTheirEntry) {
  PropertiesDoc doc;
  auto write = [&](std::vector<CellFormat> formats, PaletteWrite mode) {
    auto txn = doc.handles.doc->write();
    return write_style_palette(txn, doc.handles.roots.workbook, formats, mode);
  };
  CellFormat sized;
  sized.fontSize = 10500;
  EXPECT_EQ(write(std::vector(10, bold()), PaletteWrite::replace), 0u);
  EXPECT_EQ(write({italic(), sized}, PaletteWrite::append), 10u);
  doc.put(R"({"s":11})");
  EXPECT_EQ(doc.read()->format, sized);
  {
    const auto txn = doc.handles.doc->read();
    auto palette = *txn.get(doc.handles.roots.workbook, style_palette_key).map();
    EXPECT_EQ(*txn.get(palette, "11").text(), R"({"fontSize":10.5})");
    EXPECT_EQ(txn.entries(palette).size(), 12u);
  }
  EXPECT_EQ(write({italic()}, PaletteWrite::replace), 0u);
  EXPECT_EQ(doc.read()->format, std::nullopt);  // entry 11 is gone with the old palette
}

}  // namespace
}  // namespace zem::core::store
