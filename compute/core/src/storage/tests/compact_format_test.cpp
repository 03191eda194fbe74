#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"

namespace zem::core::store {
namespace {

using domain::cell_format_to_doc_map;

// Decodes a map holding the given entries.
std::optional<CellFormat> decode(DocEntries entries) {
  auto handles = doc::create_doc_schema();
  auto txn = handles.doc->write();
  const ydoc::MapRef map = txn.insert_map(handles.roots.workbook, "probe", std::move(entries));
  return decode_compact_format(txn, map);
}

template <class Set>
CellFormat with(Set set) {
  CellFormat format;
  set(format);
  return format;
}

TEST(CompactFormat, DecodesEachKeyByItsKindAndNumberRule) {
  const ydoc::Any nested = ydoc::AnyMap{{"a", 1.0}};
  struct Case {
    const char* name;
    DocEntries stored;
    std::optional<CellFormat> expected;
  };
  const Case cases[] = {
      {"thousandths kept", {{"fs", 11000.0}}, with([](auto& f) { f.fontSize = 11000; })},
      {"no scaling", {{"fs", 11.0}}, with([](auto& f) { f.fontSize = 11; })},
      {"negative size", {{"fs", -3.0}}, with([](auto& f) { f.fontSize = 0; })},
      {"huge size", {{"fs", 5e9}}, with([](auto& f) { f.fontSize = 4294967295u; })},
      {"nan size", {{"fs", std::nan("")}}, with([](auto& f) { f.fontSize = 0; })},
      {"size as text", {{"fs", "11"}}, std::nullopt},
      {"size as big integer", {{"fs", ydoc::BigInt{11}}}, std::nullopt},
      {"rotation truncates", {{"ro", -90.7}}, with([](auto& f) { f.textRotation = -90; })},
      {"rotation saturates", {{"ro", 3e9}}, with([](auto& f) { f.textRotation = 2147483647; })},
      {"rotation saturates low", {{"ro", -3e9}}, with([](auto& f) { f.textRotation = -2147483647 - 1; })},
      {"number for boolean", {{"bo", 1.0}}, std::nullopt},
      {"false is a value", {{"bo", false}}, with([](auto& f) { f.bold = false; })},
      {"import index alone", {{"xi", 4.0}}, std::nullopt},
      {"import index ignored", {{"xi", 4.0}, {"nf", "0.00"}}, with([](auto& f) { f.numberFormat = "0.00"; })},
      {"tint beside colour",
       {{"fct", -0.25}, {"fc", "#FF0000"}},
       with([](auto& f) {
         f.fontColor = "#FF0000";
         f.fontColorTint = -0.25;
       })},
      {"border names are no keys", {{"borders", "{}"}, {"bd", "{}"}}, std::nullopt},
      {"nested map", {{"ff", nested}}, std::nullopt},
      {"every kind",
       {{"ff", "Arial"}, {"in", 2.0}, {"pfct", 0.5}, {"qp", true}, {"ai", false}, {"cs", 1.0}},
       with([](auto& f) {
         f.fontFamily = "Arial";
         f.indent = 2;
         f.patternForegroundColorTint = 0.5;
         f.quotePrefix = true;
         f.autoIndent = false;
         f.fontCharset = 1;
       })},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.stored), c.expected) << c.name;
}

TEST(CompactFormat, EncodedFormatsDecodeFromTheDocument) {
  const CellFormat sample = with([](auto& f) {
    f.fontFamily = "Cambria";
    f.fontSize = 10500;
    f.fontColorTint = -0.5;
    f.italic = false;
    f.textRotation = -45;
    f.fontCharset = 204;
  });
  EXPECT_EQ(decode(cell_format_to_doc_map(sample)), sample);
  CellFormat bordered = with([](auto& f) { f.bold = false; });
  bordered.borders.emplace();
  EXPECT_EQ(decode(cell_format_to_doc_map(bordered)), with([](auto& f) { f.bold = false; }));
}

TEST(CompactFormat, DefaultHasTwelveFields) {
  const CellFormat base = default_cell_format();
  EXPECT_EQ(cell_format_to_doc_map(base).size(), 12u);
  EXPECT_EQ(base.fontSize, 11000u);
  EXPECT_EQ(base.locked, true);
  EXPECT_EQ(base.hidden, false);
  EXPECT_FALSE(base.numberFormat);
  EXPECT_FALSE(base.borders);
}

TEST(CompactFormat, MergeLaysTheUpperFieldsOverTheBase) {
  const CellFormat base = with([](auto& f) {
    f.bold = true;
    f.fontSize = 11000;
    f.fontColor = "#000000";
  });
  const CellFormat merged = merge_cell_format(base, with([](auto& f) {
                                                f.bold = false;
                                                f.fontColorTint = -0.25;
                                                f.autoIndent = true;
                                              }));
  EXPECT_EQ(merged, with([](auto& f) {
              f.bold = false;
              f.fontSize = 11000;
              f.fontColor = "#000000";
              f.fontColorTint = -0.25;
              f.autoIndent = true;
            }));
  EXPECT_EQ(merge_cell_format(base, CellFormat{}), base);

  CellFormat framed;
  framed.borders.emplace();
  framed.borders->top = domain::CellBorderSide{.style = "thin"};
  framed.borders->left = domain::CellBorderSide{.style = "thin"};
  CellFormat underlined;
  underlined.borders.emplace();
  underlined.borders->bottom = domain::CellBorderSide{.style = "double"};
  EXPECT_EQ(*merge_cell_format(framed, underlined).borders, *underlined.borders);
}

TEST(CompactFormat, NanTintsMakeFormatsUnequal) {
  const CellFormat tinted = with([](auto& f) { f.backgroundColorTint = std::nan(""); });
  EXPECT_NE(tinted, tinted);
  EXPECT_EQ(with([](auto& f) { f.fontColorTint = 0.0; }), with([](auto& f) { f.fontColorTint = -0.0; }));
  domain::CellBorderSide side{.colorTint = std::nan("")};
  EXPECT_NE(side, side);
}

}  // namespace
}  // namespace zem::core::store
