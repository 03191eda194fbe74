#pragma once

// A workbook read back from its shared document: sheets with their cells,
// defined names and tables. Nothing here fails: what does not read is left out.

#include <optional>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/sheet_snapshot.hpp"
#include "domain-types/src/stored_table.hpp"
#include "domain-types/src/workbook_snapshot.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// A table's map; none without an "id". Bounds come from the four numbers,
// else from "rangeRef", put in order either way.
std::optional<domain::StoredTable> read_table_record(const ydoc::Txn& txn, ydoc::MapRef table);

// Sheets in sheet order, defined names in their order, tables in map order;
// default calculation settings.
domain::WorkbookSnapshot workbook_snapshot_from_doc(const ydoc::Doc& document, const doc::DocRoots& roots);

}  // namespace zem::core::store
