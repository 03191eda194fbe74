#pragma once

// Writes one sheet of an imported file into the document inside the caller's
// write transaction: identities, meta basics, cells, sizes, hidden lines, row
// and column formats and per-cell properties. Identities are drawn in the
// order sheet, rows, columns, cells. Unreadable items are skipped, never fatal.

#include <span>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "domain-types/src/imported_sheet.hpp"
#include "domain-types/src/imported_style.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

struct HydratedSheet {
  cell::SheetId sheet;
  // The identities of the sheet's cells, in the order of its cell list.
  std::vector<cell::CellId> cells;
};

HydratedSheet hydrate_sheet(ydoc::WriteTxn& txn, ydoc::MapRef sheets, ydoc::ArrayRef sheet_order,
                            const domain::ImportedSheet& sheet, std::span<const domain::ImportedCellStyle> styles,
                            doc::IdentityGenerator& generator);

}  // namespace zem::core::store
