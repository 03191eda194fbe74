#pragma once

// A sheet's "comments" map: notes and threaded comments, one comment map per
// entry, read back leniently. Writing comments happens elsewhere.

#include <optional>
#include <string_view>
#include <vector>

#include "domain-types/src/cell_comment.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_comments_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex);

// None exactly when "cellRef" is missing or no text; every other key falls
// back to its default on its own.
std::optional<domain::CellComment> read_comment(const ydoc::Txn& txn, ydoc::MapRef comment);

// The comments of every entry that is a map and reads as one, in map order.
std::vector<domain::CellComment> read_sheet_comments(const ydoc::Txn& txn, ydoc::MapRef comments);

}  // namespace zem::core::store
