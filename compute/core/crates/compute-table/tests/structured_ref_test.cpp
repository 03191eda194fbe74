#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/structured_ref_parsing.hpp"
#include "compute/core/crates/compute-table/src/structured_ref.hpp"

namespace zem::table {
namespace {

using Areas = std::optional<StructuredAreas>;

// Columns A, B, C at sheet columns 3 to 5, rows 0 to 10, header and totals.
domain::TableDef sales() {
  domain::TableDef t;
  t.name = "Sales";
  t.columns = {"A", "B", "C"};
  t.start_row = 0;
  t.end_row = 10;
  t.start_col = 3;
  t.end_col = 5;
  t.has_headers = true;
  t.has_totals = true;
  return t;
}

using Specifier = parser::StructuredSpecifier;
using Item = parser::SpecialItem;
Specifier col(std::string name) { return parser::table_part::Column{std::move(name)}; }
Specifier span(std::string a, std::string b) { return parser::table_part::ColumnRange{std::move(a), std::move(b)}; }
const Specifier kThisRow = parser::table_part::ThisRow{};

Areas resolve(std::vector<Specifier> specifiers, const domain::TableDef& table, std::optional<std::uint32_t> row = 42) {
  return resolve_structured_ref(specifiers, table, row);
}

// Through the formula reader, for the escaped forms of names.
Areas resolve_text(std::string_view reference, const domain::TableDef& table) {
  auto parsed = parser::parse_structured_ref(reference);
  EXPECT_TRUE(parsed.has_value()) << reference;
  if (!parsed) return std::nullopt;
  return resolve_structured_ref(parsed->specifiers, table, 42);
}

StructuredAreas areas(std::vector<std::uint32_t> columns, std::vector<RowSpan> rows) {
  return {std::move(columns), std::move(rows)};
}

TEST(StructuredRefs, SpecialItemsChooseRows) {
  const std::vector<std::uint32_t> all = {3, 4, 5};
  const struct {
    std::vector<Specifier> reference;
    Areas expected;
  } cases[] = {
      {{}, areas(all, {{1, 9}})},
      {{}, areas(all, {{1, 9}})},
      {{Item::All}, areas(all, {{0, 10}})},
      {{Item::All, Item::Totals}, areas(all, {{0, 10}})},
      {{Item::Data}, areas(all, {{1, 9}})},
      {{Item::Headers}, areas(all, {{0, 0}})},
      {{Item::Totals}, areas(all, {{10, 10}})},
      {{Item::Headers, Item::Totals}, areas(all, {{0, 0}, {10, 10}})},
      {{Item::Totals, Item::Headers}, areas(all, {{0, 0}, {10, 10}})},
      {{Item::Headers, Item::Data}, areas(all, {{0, 9}})},
      {{Item::Data, Item::Totals}, areas(all, {{1, 10}})},
      {{kThisRow}, areas(all, {{42, 42}})},
      {{Item::ThisRow}, areas(all, {{42, 42}})},
      {{kThisRow, Item::All}, areas(all, {{42, 42}})},
      {{kThisRow, col("B")}, areas({4}, {{42, 42}})},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve(c.reference, sales()), c.expected) << c.reference.size();
}

TEST(StructuredRefs, ColumnsKeepTheirWrittenOrder) {
  const struct {
    std::vector<Specifier> reference;
    Areas expected;
  } cases[] = {
      {{col("B"), col("A")}, areas({4, 3}, {{1, 9}})},
      {{span("C", "A")}, areas({3, 4, 5}, {{1, 9}})},
      {{span("A", "B")}, areas({3, 4}, {{1, 9}})},
      {{col("a")}, areas({3}, {{1, 9}})},
      {{col("A"), col("A")}, areas({3}, {{1, 9}})},
      {{col("B"), span("A", "C")}, areas({4, 3, 5}, {{1, 9}})},
      {{Item::Headers, col("C")}, areas({5}, {{0, 0}})},
      {{Item::Totals, span("A", "B")}, areas({3, 4}, {{10, 10}})},
      {{col("D")}, std::nullopt},
      {{col("A"), col("Nope")}, std::nullopt},
      {{span("A", "Nope")}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve(c.reference, sales()), c.expected) << c.reference.size();
}

TEST(StructuredRefs, EscapedColumnNames) {
  domain::TableDef t = sales();
  t.columns = {"Price [EUR]", "#Tax", "It's"};
  EXPECT_EQ(resolve_text("Sales[[Price [[EUR]]]]", t), areas({3}, {{1, 9}}));
  EXPECT_EQ(resolve_text("Sales['It''s']", t), areas({5}, {{1, 9}}));
  EXPECT_EQ(resolve({col("price [eur]"), col("#TAX")}, t), areas({3, 4}, {{1, 9}}));
  EXPECT_EQ(resolve({col("Price  [EUR]")}, t), std::nullopt);
}

TEST(StructuredRefs, TablesWithoutDataHeadersTotalsOrRow) {
  domain::TableDef header_only = sales();
  header_only.start_row = header_only.end_row = 5;
  header_only.has_totals = false;
  EXPECT_EQ(resolve({}, header_only), areas({3, 4, 5}, {}));
  EXPECT_EQ(resolve({Item::Data}, header_only), areas({3, 4, 5}, {}));

  domain::TableDef plain = sales();
  plain.has_headers = plain.has_totals = false;
  EXPECT_EQ(resolve({Item::Totals}, plain), areas({3, 4, 5}, {}));
  EXPECT_EQ(resolve({Item::Headers}, plain), areas({3, 4, 5}, {}));
  EXPECT_EQ(resolve({}, plain), areas({3, 4, 5}, {{0, 10}}));

  domain::TableDef reversed = sales();
  std::swap(reversed.start_row, reversed.end_row);
  EXPECT_EQ(resolve({Item::All}, reversed), areas({3, 4, 5}, {{0, 10}}));

  domain::TableDef wide = sales();
  wide.start_col = 16380;
  wide.end_col = 4000000000u;
  EXPECT_EQ(resolve({Item::Headers}, wide), areas({16380, 16381, 16382, 16383}, {{0, 0}}));

  domain::TableDef no_columns = sales();
  no_columns.columns.clear();
  EXPECT_EQ(resolve({col("A")}, no_columns), std::nullopt);

  EXPECT_EQ(resolve({kThisRow}, sales(), std::nullopt), std::nullopt);
  EXPECT_EQ(resolve({Item::Headers, Item::ThisRow}, sales(), std::nullopt), std::nullopt);
  EXPECT_EQ(resolve({Item::Headers}, sales(), std::nullopt), areas({3, 4, 5}, {{0, 0}}));
}

TEST(StructuredRefs, MalformedReferencesAreRefusedByTheReader) {
  for (std::string_view text : {"Sales[", "Sales[[A]", "Sales[]", "Sales[#Nope]", "Sales[[A]:]", "[A]"}) {
    auto parsed = parser::parse_structured_ref(text);
    EXPECT_FALSE(parsed.has_value()) << text;
  }
  std::string deep = "Sales[";
  for (int i = 0; i < 10000; ++i) deep += "[A],";
  deep += "[A]]";
  auto parsed = parser::parse_structured_ref(deep);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(resolve_structured_ref(parsed->specifiers, sales(), 1), areas({3}, {{1, 9}}));
}

}  // namespace
}  // namespace zem::table
