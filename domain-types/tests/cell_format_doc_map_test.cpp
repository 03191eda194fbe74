#include <gtest/gtest.h>

#include <cmath>

#include "domain-types/src/cell_format_doc_map.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

CellFormat full_format() {
  CellFormat f;
  f.fontFamily = "Calibri";
  f.fontSize = 10500;
  f.fontColor = "theme:accent1:0.4";
  f.fontColorTint = -0.25;
  f.bold = false;
  f.italic = true;
  f.underlineType = "single";
  f.strikethrough = true;
  f.horizontalAlign = "center";
  f.verticalAlign = "top";
  f.wrapText = true;
  f.numberFormat = "0.00%";
  f.backgroundColor = "#FF0000";
  f.backgroundColorTint = 0.5;
  f.locked = false;
  f.hidden = true;
  f.indent = 3;
  f.textRotation = -45;
  f.superscript = true;
  f.subscript = false;
  f.fontOutline = true;
  f.fontShadow = true;
  f.fontTheme = "minor";
  f.fontCharset = 1;
  f.fontFamilyType = 2;
  f.shrinkToFit = true;
  f.readingOrder = "rtl";
  f.autoIndent = true;
  f.patternType = "solid";
  f.patternForegroundColor = "#00FF00";
  f.patternForegroundColorTint = 0.1;
  f.quotePrefix = true;
  return f;
}

TEST(CellFormatDocMap, WritesEveryCompactKeyInOrderAndReadsBack) {
  const CellFormat format = full_format();
  const DocEntries entries = cell_format_to_doc_map(format);
  std::string keys;
  for (const auto& [key, value] : entries) keys += key + " ";
  EXPECT_EQ(keys,
            "ff fs fc fct bo it ul st ha va wt nf bg bct lk hd in ro ss sb fo fw ft cs fy sf rd ai pt pf pfct qp ");
  EXPECT_EQ(*find_doc_entry(entries, "fs"), DocValue(10500.0));
  EXPECT_EQ(*find_doc_entry(entries, "ro"), DocValue(-45.0));
  EXPECT_EQ(*find_doc_entry(entries, "bo"), DocValue(false));
  EXPECT_EQ(*find_doc_entry(entries, "fc"), DocValue("theme:accent1:0.4"));
  EXPECT_EQ(cell_format_from_doc_map(through_document(entries)), format);
}

TEST(CellFormatDocMap, AbsentFieldsWriteNothing) {
  EXPECT_TRUE(cell_format_to_doc_map(CellFormat{}).empty());
  CellFormat bold_only;
  bold_only.bold = true;
  EXPECT_EQ(entries_text(cell_format_to_doc_map(bold_only)), "bo=true\n");
}

TEST(CellFormatDocMap, BordersAndGradientOnlyInCellProperties) {
  CellFormat format;
  format.bold = true;
  format.borders.emplace();
  format.borders->top = CellBorderSide{"thin", "#000000", std::nullopt};
  format.gradientFill.emplace();
  format.gradientFill->gradientType = "linear";
  format.gradientFill->degree = 90.0;

  EXPECT_EQ(entries_text(cell_format_to_doc_map(format)), "bo=true\n");

  CellPropertiesEntry entry;
  entry.format = format;
  entry.provenance = "import";
  const DocEntries entries = cell_properties_to_doc_map(entry);
  EXPECT_EQ(entries_text(entries),
            "bo=true\n"
            "bd='{\"top\":{\"style\":\"thin\",\"color\":\"#000000\"}}'\n"
            "gf='{\"gradientType\":\"linear\",\"degree\":90.0,\"stops\":[]}'\n"
            "pv='import'\n");
  EXPECT_EQ(cell_properties_from_doc_map(through_document(entries)), entry);
}

TEST(CellFormatDocMap, CellPropertiesAnnotationsAndExtras) {
  CellPropertiesEntry only_pv;
  only_pv.provenance = "p";
  EXPECT_EQ(entries_text(cell_properties_to_doc_map(only_pv)), "pv='p'\n");
  EXPECT_EQ(cell_properties_from_doc_map(cell_properties_to_doc_map(only_pv)), only_pv);

  CellPropertiesEntry extras;
  extras.validation = "v";
  extras.connection_id = "c";
  extras.extras["n"] = json::JsonValue(std::nan(""));
  extras.extras["s"] = json::JsonValue(std::uint64_t(3));
  EXPECT_EQ(entries_text(cell_properties_to_doc_map(extras)), "vl='v'\nci='c'\nex='{\"n\":null,\"s\":3}'\n");

  CellPropertiesEntry round;
  round.extras["k"] = json::JsonValue(json::JsonValue::Array{json::JsonValue("a"), json::JsonValue(true)});
  EXPECT_EQ(cell_properties_from_doc_map(through_document(cell_properties_to_doc_map(round))), round);
}

TEST(CellFormatDocMap, ReadsWrongKindsAsAbsentAndSaturatesNumbers) {
  const DocEntries entries = {{"bo", DocValue("yes")}, {"fs", DocValue(-5.0)}, {"ro", DocValue(1e12)},
                              {"in", DocValue(std::nan(""))}, {"ff", DocValue(3.0)}};
  CellFormat expected;
  expected.fontSize = 0;
  expected.textRotation = 2147483647;
  expected.indent = 0;
  EXPECT_EQ(cell_format_from_doc_map(entries), expected);
}

}  // namespace
}  // namespace zem::domain
