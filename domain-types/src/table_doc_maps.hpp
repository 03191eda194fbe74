#pragma once

// Tables as document maps in the workbook's "tables" map. An imported table
// keeps what its file part said (the import adds its sheet and bounds); the
// engine's own table carries its bounds and the range they give in A1 form.

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/stored_table.hpp"
#include "domain-types/src/table_spec.hpp"

namespace zem::domain {

DocEntries imported_table_to_doc_map(const TableSpec& table);
TableSpec imported_table_from_doc_map(const DocEntries& entries);

DocEntries table_to_doc_map(const StoredTable& table);
StoredTable table_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
