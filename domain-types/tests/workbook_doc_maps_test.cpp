#include <gtest/gtest.h>

#include "domain-types/src/workbook_doc_maps.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

TEST(WorkbookDocMaps, ProtectionWritesFlagsAlwaysAndTheRestWhenPresent) {
  WorkbookProtection plain;
  EXPECT_EQ(entries_text(workbook_protection_to_doc_map(plain)),
            "lockStructure=false\nlockWindows=false\nlockRevision=false\n");

  WorkbookProtection hashed;
  hashed.lockStructure = true;
  hashed.workbookAlgorithmName = HashAlgorithm::SHA512;
  hashed.workbookHashValue = "aGFzaA==";
  hashed.workbookSaltValue = "c2FsdA==";
  hashed.workbookSpinCount = 100000;
  hashed.revisionsPassword = "CC3D";
  const DocEntries entries = workbook_protection_to_doc_map(hashed);
  EXPECT_EQ(entries_text(entries),
            "lockStructure=true\nlockWindows=false\nlockRevision=false\n"
            "workbookAlgorithmName='SHA-512'\nworkbookHashValue='aGFzaA=='\nworkbookSaltValue='c2FsdA=='\n"
            "workbookSpinCount=100000\nrevisionsPassword='CC3D'\n");
  EXPECT_EQ(workbook_protection_from_doc_map(through_document(entries)), hashed);

  for (HashAlgorithm algorithm : {HashAlgorithm::MD2, HashAlgorithm::SHA1, HashAlgorithm::RIPEMD160,
                                  HashAlgorithm::WHIRLPOOL}) {
    WorkbookProtection p;
    p.revisionsAlgorithmName = algorithm;
    EXPECT_EQ(workbook_protection_from_doc_map(workbook_protection_to_doc_map(p)), p);
  }
}

TEST(WorkbookDocMaps, DefinedNameNullsAndFlags) {
  DefinedName name{"n1", "Total", "=Sheet1!$A$1", std::nullopt, std::nullopt, true, std::nullopt, false, false,
                   false};
  EXPECT_EQ(entries_text(defined_name_to_doc_map(name)),
            "id='n1'\nname='Total'\nrefersTo='=Sheet1!$A$1'\nvisible=true\nscope=null\ncomment=null\n");

  DefinedName hidden{"n2", "Rate", "0.05", "0123456789abcdef0123456789abcdef", "a \"rate\"", false, 7, true,
                     false, true};
  const DocEntries entries = defined_name_to_doc_map(hidden);
  EXPECT_EQ(entries_text(entries),
            "id='n2'\nname='Rate'\nrefersTo='0.05'\nvisible=false\nscope='0123456789abcdef0123456789abcdef'\n"
            "comment='a \"rate\"'\norder=7\nxlm=true\nxmlSpacePreserve=true\n");
  EXPECT_EQ(defined_name_from_doc_map(through_document(entries)), hidden);
  EXPECT_EQ(defined_name_from_doc_map(through_document(defined_name_to_doc_map(name))), name);
}

TEST(WorkbookDocMaps, DocumentPropertiesNullsAndCustomList) {
  DocumentProperties title_only;
  title_only.title = "Budget";
  EXPECT_EQ(entries_text(document_properties_to_doc_map(title_only)),
            "title='Budget'\ncreator=null\ndescription=null\nsubject=null\ncreated=null\nmodified=null\n"
            "lastModifiedBy=null\ncategory=null\nkeywords=null\n");

  DocumentProperties custom;
  custom.created = "2024-01-02T03:04:05Z";
  custom.custom = {{"Dept", "R\"D"}, {"Owner", "Ann"}};
  const DocEntries entries = document_properties_to_doc_map(custom);
  EXPECT_EQ(*find_doc_entry(entries, "custom"), DocValue(R"([["Dept","R\"D"],["Owner","Ann"]])"));
  EXPECT_EQ(document_properties_from_doc_map(through_document(entries)), custom);
}

TEST(WorkbookDocMaps, MergingPropertiesKeepsKeysTheListLacks) {
  ydoc::Doc doc;
  auto txn = doc.write();
  const ydoc::MapRef root = txn.root_map("workbook");
  const ydoc::MapRef props = txn.insert_map(root, "documentProperties");
  DocumentProperties first;
  first.title = "A";
  first.custom = {{"k", "v"}};
  for (auto& [key, value] : document_properties_to_doc_map(first)) txn.set(props, key, value);
  for (auto& [key, value] : document_properties_to_doc_map(DocumentProperties{})) txn.set(props, key, value);
  const DocumentProperties merged = document_properties_from_doc_map(doc_map_entries(txn, props));
  EXPECT_EQ(merged.title, std::nullopt);
  EXPECT_EQ(merged.custom, first.custom);
}

}  // namespace
}  // namespace zem::domain
