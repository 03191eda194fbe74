#pragma once

// Sheet features that keep plain positions, moved after rows or columns of
// the sheet were inserted or deleted: each feature is read, moved and written
// back through its own writer only where a position changed.

#include <cstdint>
#include <optional>

#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/sheet_range.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

// The inserted or deleted lines of a change.
struct Band {
  bool rows = true;
  bool insert = true;
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  std::uint64_t end() const { return std::uint64_t(at) + count; }
};

// None for a remap, which moves no line.
std::optional<Band> band_of(const domain::StructureChange& change);

// The rectangle after the change, ordered; none when it lay wholly inside a
// deleted band. A rectangle wholly before a deleted band comes back as it was.
std::optional<domain::SheetRange> shift_rect(const domain::SheetRange& rect, const domain::StructureChange& change);

// An index on the change's axis after the change; none when it was deleted.
std::optional<std::uint32_t> shift_index(std::uint32_t index, const domain::StructureChange& change);

// Conditional formats, the mirror's tables, range schemas, outline groups,
// sparklines, pivot tables, print area, print titles and page breaks, in
// that order, each feature committed on its own.
void shift_sheet_features(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change);

}  // namespace zem::core::store
