#include <gtest/gtest.h>

#include "compute/core/src/storage/src/sheet/sheet_names.hpp"
#include "compute/core/src/storage/tests/meta_doc.hpp"

namespace zem::core::store {
namespace {

TEST(SheetNames, ValidationStopsAtTheFirstRuleBroken) {
  struct Case {
    std::string name;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"   ", "Sheet name cannot be empty or whitespace-only"},
      {"", "Sheet name cannot be empty or whitespace-only"},
      {"\u3000\u00a0", "Sheet name cannot be empty or whitespace-only"},
      {" Q1 ", std::nullopt},
      {std::string(31, 'a'), std::nullopt},
      {std::string(32, 'a'), "Sheet name exceeds 31 characters: \"" + std::string(32, 'a') + "\""},
      {"Q1/Q2", "Sheet name contains forbidden character '/': \"Q1/Q2\""},
      {"a[1]:b", "Sheet name contains forbidden character '[': \"a[1]:b\""},
      {std::string(39, 'x') + ":", "Sheet name exceeds 31 characters: \"" + std::string(39, 'x') + ":\""},
      {"tab\there", std::nullopt},
      {std::string(1000, 'n'), "Sheet name exceeds 31 characters: \"" + std::string(1000, 'n') + "\""},
      {"\x01\x02", std::nullopt},  // no rule refuses control characters that are no white space
  };
  for (const Case& c : cases) {
    auto result = validate_sheet_name(c.name);
    if (!c.error) {
      EXPECT_TRUE(result) << c.name;
      continue;
    }
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), (ComputeError{ComputeError::Kind::InvalidInput, *c.error}));
  }
  // 31 characters of two bytes each.
  std::string accented;
  for (int i = 0; i < 31; ++i) accented += "\xc3\xa9";
  EXPECT_TRUE(validate_sheet_name(accented));
  EXPECT_FALSE(validate_sheet_name(accented + "\xc3\xa9"));
}

TEST(SheetNames, UniquenessIgnoresCaseAndSkipsUnnamedSheets) {
  MetaDoc doc;
  const cell::SheetId budget = doc.add_named(1, "Budget");
  doc.add_named(2, "ΟΔΟΣ");
  doc.add_sheet(3, {{"name", 4.0}});
  {
    auto txn = doc.handles.doc->write();
    txn.push(*doc::sheet_order_array(txn, doc.handles.roots.workbook), {"not hex"});
  }
  const auto& d = *doc.handles.doc;
  const auto& roots = doc.handles.roots;
  EXPECT_EQ(ensure_unique_sheet_name(d, roots, "budget").error(),
            (ComputeError{ComputeError::Kind::InvalidInput, "Sheet name \"budget\" already exists"}));
  EXPECT_FALSE(ensure_unique_sheet_name(d, roots, "οδος"));
  EXPECT_TRUE(ensure_unique_sheet_name(d, roots, "BUDGET", budget));
  EXPECT_TRUE(ensure_unique_sheet_name(d, roots, "Budgét"));
  EXPECT_TRUE(ensure_unique_sheet_name(d, roots, "not hex"));
  EXPECT_EQ(sheet_ids_in_order(d, roots.workbook),
            (std::vector<std::string>{std::string(doc::id_hex(1).view()), std::string(doc::id_hex(2).view()),
                                      std::string(doc::id_hex(3).view())}));
}

TEST(SheetNames, DefaultNamesTakeTheFirstFreeNumber) {
  MetaDoc none;
  EXPECT_EQ(default_sheet_name(*none.handles.doc, none.handles.roots), "Sheet1");
  MetaDoc gap;
  gap.add_named(1, "Sheet1");
  gap.add_named(2, "SHEET3");
  EXPECT_EQ(default_sheet_name(*gap.handles.doc, gap.handles.roots), "Sheet2");
  MetaDoc full;
  full.add_named(1, "Sheet1");
  full.add_named(2, "sheet2");
  EXPECT_EQ(default_sheet_name(*full.handles.doc, full.handles.roots), "Sheet3");
}

}  // namespace
}  // namespace zem::core::store
