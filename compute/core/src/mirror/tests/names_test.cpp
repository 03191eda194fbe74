#include "compute/core/src/mirror/src/names.hpp"

#include <gtest/gtest.h>

#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

domain::NamedRangeDef definition(std::string raw = "") {
  domain::NamedRangeDef def;
  def.raw_expression = std::move(raw);
  return def;
}

const domain::NamedRangeDef* stored(const MirrorNames& names, const NameScope& scope, const std::string& lower) {
  const auto* inner = names.names_by_scope.find(scope);
  if (inner == nullptr) return nullptr;
  const auto* entry = inner->value.find(lower);
  return entry != nullptr ? &entry->value : nullptr;
}

void expect_all_four_maps(const MirrorNames& names, const NameScope& scope, const std::string& lower) {
  NameId id = name_id_for(scope, lower);
  EXPECT_NE(stored(names, scope, lower), nullptr);
  EXPECT_EQ(mirror_find_defined_name(names, scope, lower), id);
  const auto* key = names.name_keys_by_id.find(id);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->value, (NameKey{scope, lower}));
  EXPECT_TRUE(names.name_ids.contains(id));
}

TEST(MirrorNames, IdentityHasTheNameTagInItsLowWord) {
  NameId id = name_id_for(NameScope::workbook(), "Sales");
  EXPECT_EQ(id.low(), ~std::uint64_t(0xff));
  EXPECT_EQ(id, name_id_for(NameScope::workbook(), "sales"));
  EXPECT_NE(id, name_id_for(NameScope::of_sheet(sheet_id(1)), "sales"));
  EXPECT_NE(name_id_for(NameScope::of_sheet(sheet_id(1)), "sales"), name_id_for(NameScope::of_sheet(sheet_id(2)), "sales"));
}

TEST(MirrorNames, CaseVariantsAreOneNameAndUpsertReplacesTheDefinition) {
  MirrorNames names;
  NameScope wb = NameScope::workbook();
  mirror_upsert_defined_name(names, wb, "Sales", definition("first"));
  mirror_upsert_defined_name(names, wb, "SALES", definition("second"));
  expect_all_four_maps(names, wb, "sales");
  EXPECT_EQ(names.name_ids.size(), 1u);
  EXPECT_EQ(stored(names, wb, "sales")->raw_expression, "second");
  mirror_remove_defined_name(names, wb, "sales");
  EXPECT_EQ(mirror_find_defined_name(names, wb, "Sales"), std::nullopt);
  EXPECT_TRUE(names.name_ids.empty());
  EXPECT_TRUE(names.name_keys_by_id.empty());
  EXPECT_EQ(stored(names, wb, "sales"), nullptr);
  EXPECT_NE(names.names_by_scope.find(wb), nullptr);  // the emptied scope stays
}

TEST(MirrorNames, OnlyAsciiLettersFold) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Sales", "sALES", true},
      {"Stra\xC3\x9F" "e", "STRASSE", false},
      {"\xC3\x84pfel", "\xC3\xA4pfel", false},
      {"\xC3\x84PFEL", "\xC3\x84pfel", true},
  };
  for (const Case& c : cases) {
    MirrorNames names;
    mirror_upsert_defined_name(names, NameScope::workbook(), c.a, definition());
    mirror_upsert_defined_name(names, NameScope::workbook(), c.b, definition());
    EXPECT_EQ(names.name_ids.size(), c.same ? 1u : 2u) << c.a << " " << c.b;
  }
}

TEST(MirrorNames, SheetAndWorkbookScopesAreSeparate) {
  MirrorNames names;
  NameScope sheet = NameScope::of_sheet(sheet_id(1));
  mirror_upsert_defined_name(names, sheet, "Rate", definition());
  mirror_upsert_defined_name(names, NameScope::workbook(), "Rate", definition());
  expect_all_four_maps(names, sheet, "rate");
  expect_all_four_maps(names, NameScope::workbook(), "rate");
  EXPECT_NE(mirror_find_defined_name(names, sheet, "rate"), mirror_find_defined_name(names, NameScope::workbook(), "rate"));
  EXPECT_EQ(mirror_find_defined_name(names, NameScope::of_sheet(sheet_id(2)), "rate"), std::nullopt);

  std::vector<NameScope> found;
  NameScopeCursor cursor(names);
  while (auto scope = cursor.find_name_scope("rate")) found.push_back(*scope);
  EXPECT_EQ(found.size(), 2u);
}

TEST(MirrorNames, RemovingMissingNamesDoesLessOrNothing) {
  MirrorNames names;
  mirror_remove_defined_name(names, NameScope::workbook(), "never");
  EXPECT_TRUE(names.names_by_scope.empty());
  // Key and identity entries go even when the scope has no inner map.
  NameScope scope = NameScope::of_sheet(sheet_id(3));
  NameId id = name_id_for(scope, "orphan");
  names.name_ids_by_key[NameKey{scope, "orphan"}] = id;
  names.name_keys_by_id[id] = NameKey{scope, "orphan"};
  names.name_ids.insert(id);
  mirror_remove_defined_name(names, scope, "ORPHAN");
  EXPECT_TRUE(names.name_ids_by_key.empty());
  EXPECT_TRUE(names.name_keys_by_id.empty());
  EXPECT_TRUE(names.name_ids.empty());
}

}  // namespace
}  // namespace zem::core::mirror
