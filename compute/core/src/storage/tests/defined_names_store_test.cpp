#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"

namespace zem::core::store {
namespace {

using domain::DefinedName;

DefinedName named(std::string name, std::optional<std::string> scope = std::nullopt,
                  std::optional<std::uint32_t> order = std::nullopt) {
  return DefinedName{.id = "id-" + name, .name = name, .refersTo = "=Sheet1!$A$1", .scope = std::move(scope),
                     .order = order};
}

std::vector<std::string> names_of(const std::vector<DefinedName>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(n.name);
  return out;
}

TEST(DefinedNamesStore, KeysUpperCaseTheNameAndAddTheScope) {
  EXPECT_EQ(defined_name_key("Sales", std::nullopt), "SALES");
  EXPECT_EQ(defined_name_key("Sales", "S"), "SALES:S");
  EXPECT_EQ(defined_name_key("straße", std::nullopt), "STRASSE");
}

TEST(DefinedNamesStore, NamesRoundTripAndShareKeysAcrossLetterCase) {
  auto handles = doc::create_doc_schema();
  auto& doc = *handles.doc;
  DefinedName full = named("Total", "0a", 3);
  full.comment = "sum";
  full.visible = false;
  full.xlm = full.function = full.xmlSpacePreserve = true;
  full.refersTo = "=" + std::string(1 << 20, '1');  // a 1 MB formula is kept whole
  write_defined_name(doc, handles.roots.workbook, full);
  write_defined_name(doc, handles.roots.workbook, named("Sales"));
  write_defined_name(doc, handles.roots.workbook, named("SALES"));
  write_defined_name(doc, handles.roots.workbook, named("Sales", "0a"));
  EXPECT_EQ(read_defined_names(doc, handles.roots.workbook), (std::vector{full, named("SALES"), named("Sales", "0a")}));
}

TEST(DefinedNamesStore, ListsOrderedNamesFirstThenByName) {
  auto handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    auto named_ranges = *txn.get(handles.roots.workbook, named_ranges_key).map();
    write_defined_name_entry(txn, named_ranges, "B", named("b"));
    write_defined_name_entry(txn, named_ranges, "TWO", named("two"), 2);
    write_defined_name_entry(txn, named_ranges, "A", named("a"));
    write_defined_name_entry(txn, named_ranges, "ONE", named("one", std::nullopt, 1));
    txn.set(named_ranges, "TEXT", R"({"id":"t","name":"ab","refersTo":"=1","order":0})");
    txn.insert_map(named_ranges, "BIG", {{"id", "g"}, {"name", "big"}, {"refersTo", "=2"}, {"order", ydoc::BigInt{(1ll << 32) + 1}}});
    txn.insert_map(named_ranges, "NEG", {{"id", "n"}, {"name", "neg"}, {"refersTo", "=3"}, {"order", -4.0}});
    txn.insert_map(named_ranges, "BAD", {{"id", "x"}, {"name", 5.0}, {"refersTo", "=4"}});
    txn.set(named_ranges, "JUNK", "{not json");
    txn.set(named_ranges, "NUMBER", 7.0);
  }
  EXPECT_EQ(names_of(read_defined_names(*handles.doc, handles.roots.workbook)),
            (std::vector<std::string>{"neg", "one", "big", "two", "a", "ab", "b"}));
}

TEST(DefinedNamesStore, WorkbooksWithoutTheMapReadNothingAndWriteNothing) {
  auto handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    txn.remove(handles.roots.workbook, named_ranges_key);
  }
  const auto before = handles.doc->read().encode_state_vector();
  write_defined_name(*handles.doc, handles.roots.workbook, named("x"));
  EXPECT_EQ(handles.doc->read().encode_state_vector(), before);
  EXPECT_TRUE(read_defined_names(*handles.doc, handles.roots.workbook).empty());
}

}  // namespace
}  // namespace zem::core::store
