#include "compute/core/src/storage/src/features/comment_store.hpp"

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/cell_comment_doc_map.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_comments_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
  return doc::sheet_sub_map(txn, sheets, sheet_hex, "comments");
}

std::optional<domain::CellComment> read_comment(const ydoc::Txn& txn, ydoc::MapRef comment) {
  if (!txn.get(comment, "cellRef").text()) return std::nullopt;
  return domain::comment_from_doc_map(domain::doc_map_entries(txn, comment));
}

std::vector<domain::CellComment> read_sheet_comments(const ydoc::Txn& txn, ydoc::MapRef comments) {
  std::vector<domain::CellComment> out;
  for (const auto& [key, entry] : txn.entries(comments)) {
    if (auto map = entry.map()) {
      if (auto comment = read_comment(txn, *map)) out.push_back(std::move(*comment));
    }
  }
  return out;
}

}  // namespace zem::core::store
