#pragma once

// Building an engine's document from a workbook snapshot.

#include <expected>
#include <span>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/snapshot_identities.hpp"
#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "domain-types/src/sheet_snapshot.hpp"

namespace zem::core::store {

// Writes every sheet into a document made by create_doc_schema, in one write
// transaction that commits on success and on error alike. Fails on a sheet or
// cell id that is not UUID text, and on a sheet larger than a sheet can be.
// Gives each sheet's row and column identities.
std::expected<std::vector<SheetLines>, ComputeError> write_snapshot_to_doc(
    doc::DocHandles& handles, std::span<const domain::SheetSnapshot> sheets);
// The same, with the sheets' identities already read.
std::expected<std::vector<SheetLines>, ComputeError> write_snapshot_to_doc(
    doc::DocHandles& handles, std::span<const domain::SheetSnapshot> sheets,
    const mirror::SnapshotIdentities& identities);

// The engine's identity generator for a snapshot: base 0, starting 100000
// after the low word of the largest sheet or cell identity that reads as a UUID.
doc::SharedIdentityGenerator identity_generator_for_snapshot(const mirror::SnapshotIdentities& identities);

}  // namespace zem::core::store
