#pragma once

// Loading the mirror from workbook and sheet snapshots.

#include <expected>
#include <span>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/mirror/src/snapshot_identities.hpp"
#include "domain-types/src/sheet_snapshot.hpp"
#include "domain-types/src/workbook_snapshot.hpp"

namespace zem::core::mirror {

// A whole new mirror; the first sheet that fails ends the build.
std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot);
// The same, with the snapshot's identities already read.
std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot,
                                                        const SnapshotIdentities& identities);
// The same from sheets that others read meanwhile (their values are copied,
// nothing of them is taken) and the workbook parts of `parts` (its sheets unused).
std::expected<DocMirror, ComputeError> build_doc_mirror_beside(std::span<const domain::SheetSnapshot> sheets,
                                                               domain::WorkbookSnapshot parts,
                                                               const SnapshotIdentities& identities);
// Adds the sheet or replaces the one with its identity; on failure the
// mirror is unchanged.
std::expected<void, ComputeError> mirror_load_sheet(DocMirror& mirror, domain::SheetSnapshot snapshot);

}  // namespace zem::core::mirror
