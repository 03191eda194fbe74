#pragma once

// A note or threaded comment as a document map in its sheet's "comments" map.

#include "domain-types/src/cell_comment.hpp"
#include "domain-types/src/doc_map.hpp"

namespace zem::domain {

DocEntries comment_to_doc_map(const CellComment& comment);
CellComment comment_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
