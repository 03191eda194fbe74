#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/printer.hpp"
#include "compute/core/crates/compute-parser/src/structured_ref_parsing.hpp"

namespace zem::parser {
namespace {

std::string read(std::string_view text) {
  auto ref = parse_structured_ref(text);
  if (!ref) return "error: " + ref.error().error.text;
  std::string out = ref->table_name + "|";
  for (const auto& specifier : ref->specifiers) print_structured_specifiers(out, specifier);
  return out;
}

TEST(StructuredRef, ReadsTheSpecifierForms) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"Sales[Amount]", "Sales|[Amount]"},
      {"  Sales  [ Amount ]  ", "Sales|[Amount]"},
      {"Sales[#totals]", "Sales|[#Totals]"},
      {"Sales[# Totals ]", "Sales|[#Totals]"},
      {"Sales[#This Row]", "Sales|[#This Row]"},
      {"Sales[@]", "Sales|[#This Row]"},
      {"Sales[@Amount]", "Sales|[#This Row][Amount]"},
      {"Sales[@[Amount]]", "Sales|[#This Row][Amount]"},
      {"Sales[[#Headers],[Amount]:[Tax]]", "Sales|[#Headers][Amount]:[Tax]"},
      {"Sales[[#All]]", "Sales|[#All]"},
      {"Sales[[@Amount]]", "Sales|[#This Row][Amount]"},
      {"Sales[[]]", "Sales|[]"},
      {"Sales[A,B]", "Sales|[A,B]"},
      {"Sales[A]]B]", "Sales|[A]B]"},
      {"Sales['It''s']", "Sales|[It's]"},
      {"Sales[[A],],[B]]", "Sales|[A]"},
      {"Sales[[A]],[B]]", "Sales|[A],[B]"},
      {"_t.2[x]", "_t.2|[x]"},
      {"\\Tbl[x]", "\\Tbl|[x]"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.result) << c.text;
}

TEST(StructuredRef, RejectsMalformedTextWithItsMessageAndSpan) {
  const struct {
    const char* text;
    const char* message;
    Span span;
  } cases[] = {
      {"Sales[#ThisRow]", "invalid bracket expression '[#ThisRow]'", {5, 15}},
      {"Sales[[Amount],Tax]", "invalid bracket expression '[[Amount],Tax]'", {5, 19}},
      {"Sales[]", "invalid bracket expression '[]'", {5, 7}},
      {"Sales[ ]", "invalid bracket expression '[ ]'", {5, 8}},
      {"Sales[A", "invalid bracket expression '[A'", {5, 7}},
      {"1Sales[A]", "invalid table name '1Sales'", {0, 6}},
      {"S\xC3\xA9[A]", "invalid table name 'S\xC3\xA9'", {0, 3}},
      {"[A]", "missing table name before '['", {0, 3}},
      {"Sales", "missing '['", {0, 5}},
      {"", "empty input", {0, 0}},
      {"   ", "empty input", {0, 3}},
  };
  for (const auto& c : cases) {
    auto ref = parse_structured_ref(c.text);
    ASSERT_FALSE(ref) << c.text;
    EXPECT_EQ(formula_parse_error_text(ref.error().error), std::string("malformed structured reference: ") + c.message);
    EXPECT_EQ(ref.error().span, c.span) << c.text;
  }
}

TEST(StructuredRef, SpecialItemsAndColumnNames) {
  EXPECT_EQ(parse_special_item("#ALL"), SpecialItem::All);
  EXPECT_EQ(parse_special_item("#this row"), SpecialItem::ThisRow);
  EXPECT_EQ(parse_special_item("#ThisRow"), std::nullopt);
  EXPECT_EQ(unescape_column_name(" 'a''b' "), "a'b");
  EXPECT_EQ(unescape_column_name("x[[y]]z"), "x[y]z");
  EXPECT_EQ(unescape_column_name("a]b'"), "a]b'");
}

}  // namespace
}  // namespace zem::parser
