#pragma once

// Sheet names: at most 31 characters, none of * / : ? [ \ ], not blank; two
// names are the same when their full lower-case forms are equal.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::expected<void, ComputeError> validate_sheet_name(std::string_view name);

// Fails when a sheet of the workbook other than `renamed` has the same name.
std::expected<void, ComputeError> ensure_unique_sheet_name(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                           std::string_view name,
                                                           std::optional<cell::SheetId> renamed = std::nullopt);

// The identities of "sheetOrder" as 32 lowercase hex digits, in order.
std::vector<std::string> sheet_ids_in_order(const ydoc::Doc& doc, ydoc::MapRef workbook);

// "Sheet{n}" with the smallest n from 1 whose name no sheet has.
std::string default_sheet_name(const ydoc::Doc& doc, const doc::DocRoots& roots);

}  // namespace zem::core::store
