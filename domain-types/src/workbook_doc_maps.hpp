#pragma once

// Workbook protection, defined names and document properties as document
// maps. Protection goes under "protection" in "workbookSettings" with the
// caller's "isProtected" added; a defined name under its key in "namedRanges".
// Document properties are merged key by key into "documentProperties", so
// absent texts are written as null to clear what was stored before.

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/workbook_records.hpp"

namespace zem::domain {

DocEntries workbook_protection_to_doc_map(const WorkbookProtection& protection);
WorkbookProtection workbook_protection_from_doc_map(const DocEntries& entries);

DocEntries defined_name_to_doc_map(const DefinedName& name);
DefinedName defined_name_from_doc_map(const DocEntries& entries);

DocEntries document_properties_to_doc_map(const DocumentProperties& properties);
DocumentProperties document_properties_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
