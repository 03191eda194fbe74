#pragma once

// Every spilled array by its anchor and, per sheet, sorted by top-left
// corner, so that a position maps to the formula whose array covers it.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

struct Projection {
  CellId anchor;
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  friend bool operator==(const Projection&, const Projection&) = default;
};

struct ProjectionHit {
  CellId anchor;
  std::uint32_t row_offset = 0;
  std::uint32_t col_offset = 0;
  friend bool operator==(const ProjectionHit&, const ProjectionHit&) = default;
};

class ProjectionIndex {
 public:
  struct SheetEntry {
    CellId anchor;
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    std::uint32_t rows = 0;
    std::uint32_t cols = 0;
  };

  // Replaces the anchor's projection; a new entry goes before older entries
  // with the same corner.
  void insert_projection(const Projection& projection);
  std::optional<Projection> remove_projection(CellId anchor);
  void clear();
  bool empty() const { return anchors_.empty(); }

  // The projection covering the position: among several, the one with the
  // greatest corner, and among equal corners the earliest inserted.
  std::optional<ProjectionHit> projection_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const;
  // The anchor whose corner is exactly the position.
  std::optional<CellId> projection_source_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const;
  const Projection* find(CellId anchor) const;

 private:
  FlatMap<CellId, Projection> anchors_;
  FlatMap<SheetId, std::vector<SheetEntry>> by_sheet_;
};

}  // namespace zem::graph
