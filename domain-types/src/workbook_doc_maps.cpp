#include "domain-types/src/workbook_doc_maps.hpp"

#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/workbook_records_json.hpp"

namespace zem::domain {

namespace {

using namespace docmap;

const DocMap<WorkbookProtection>& protection_map() {
  using P = WorkbookProtection;
  static const auto map = doc_map<P>(
      field<&P::lockStructure>("lockStructure"), field<&P::lockWindows>("lockWindows"),
      field<&P::lockRevision>("lockRevision"), field<&P::workbookAlgorithmName>("workbookAlgorithmName"),
      field<&P::workbookHashValue>("workbookHashValue"), field<&P::workbookSaltValue>("workbookSaltValue"),
      field<&P::workbookSpinCount>("workbookSpinCount"), field<&P::revisionsAlgorithmName>("revisionsAlgorithmName"),
      field<&P::revisionsHashValue>("revisionsHashValue"), field<&P::revisionsSaltValue>("revisionsSaltValue"),
      field<&P::revisionsSpinCount>("revisionsSpinCount"), field<&P::workbookPassword>("workbookPassword"),
      field<&P::workbookPasswordCharacterSet>("workbookPasswordCharacterSet"),
      field<&P::revisionsPassword>("revisionsPassword"),
      field<&P::revisionsPasswordCharacterSet>("revisionsPasswordCharacterSet"));
  return map;
}

const DocMap<DefinedName>& defined_name_map() {
  using N = DefinedName;
  static const auto map = doc_map<N>(
      field<&N::id>("id"), field<&N::name>("name"), field<&N::refersTo>("refersTo"), field<&N::visible>("visible"),
      field<&N::scope>("scope", null_absent), field<&N::comment>("comment", null_absent), field<&N::order>("order"),
      field<&N::xlm>("xlm", only_true), field<&N::function>("function", only_true),
      field<&N::xmlSpacePreserve>("xmlSpacePreserve", only_true));
  return map;
}

const DocMap<DocumentProperties>& properties_map() {
  using D = DocumentProperties;
  static const auto map = doc_map<D>(
      field<&D::title>("title", null_absent), field<&D::creator>("creator", null_absent),
      field<&D::description>("description", null_absent), field<&D::subject>("subject", null_absent),
      field<&D::created>("created", null_absent), field<&D::modified>("modified", null_absent),
      field<&D::lastModifiedBy>("lastModifiedBy", null_absent), field<&D::category>("category", null_absent),
      field<&D::keywords>("keywords", null_absent), field<&D::custom>("custom", omit_empty));
  return map;
}

}  // namespace

DocEntries workbook_protection_to_doc_map(const WorkbookProtection& protection) {
  return protection_map().write(protection);
}
WorkbookProtection workbook_protection_from_doc_map(const DocEntries& entries) {
  return protection_map().read(entries);
}

DocEntries defined_name_to_doc_map(const DefinedName& name) { return defined_name_map().write(name); }
DefinedName defined_name_from_doc_map(const DocEntries& entries) { return defined_name_map().read(entries); }

DocEntries document_properties_to_doc_map(const DocumentProperties& properties) {
  return properties_map().write(properties);
}
DocumentProperties document_properties_from_doc_map(const DocEntries& entries) {
  return properties_map().read(entries);
}

}  // namespace zem::domain
