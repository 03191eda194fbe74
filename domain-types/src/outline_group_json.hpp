#pragma once

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/outline_group.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::OutlineAxis);
ZEM_JSON_OBJECT_CODEC(zem::domain::OutlineGroup);

namespace zem::domain {

// The group's entries in a document map; the flags only when set.
DocEntries outline_group_to_doc_map(const OutlineGroup& group);
// Each key of the wrong kind or missing leaves its default; "axis" is a column
// only for the exact text "column".
OutlineGroup outline_group_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
