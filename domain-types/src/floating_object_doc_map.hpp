#pragma once

// The entries every drawing object's map in a sheet's "floatingObjects" map
// starts with: identity, kind, anchor, size, flags and times, then the
// optional ones. The entries of each kind follow them.

#include <optional>
#include <utility>

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/floating_object.hpp"

namespace zem::domain {

DocEntries floating_object_common_to_doc_map(const FloatingObjectCommon& object, FloatingObjectType kind);
// The kind is none when "type" names none.
std::pair<FloatingObjectCommon, std::optional<FloatingObjectType>> floating_object_common_from_doc_map(
    const DocEntries& entries);

}  // namespace zem::domain
