#include "compute/core/crates/compute-graph/src/projection_index.hpp"

#include <algorithm>

namespace zem::graph {

namespace {

using SheetEntry = ProjectionIndex::SheetEntry;

bool corner_before(const SheetEntry& e, std::uint32_t row, std::uint32_t col) {
  return e.row != row ? e.row < row : e.col < col;
}

bool covers(std::uint32_t start, std::uint32_t length, std::uint32_t at) {
  return at >= start && std::uint64_t(at) < std::uint64_t(start) + length;
}

}  // namespace

void ProjectionIndex::insert_projection(const Projection& projection) {
  remove_projection(projection.anchor);
  anchors_[projection.anchor] = projection;
  std::vector<SheetEntry>& list = by_sheet_[projection.sheet];
  auto at = std::lower_bound(list.begin(), list.end(), projection, [](const SheetEntry& e, const Projection& p) {
    return corner_before(e, p.row, p.col);
  });
  list.insert(at, SheetEntry{projection.anchor, projection.row, projection.col, projection.rows, projection.cols});
}

std::optional<Projection> ProjectionIndex::remove_projection(CellId anchor) {
  auto* entry = anchors_.find(anchor);
  if (entry == nullptr) return std::nullopt;
  Projection removed = entry->value;
  anchors_.erase(entry);
  if (auto* sheet = by_sheet_.find(removed.sheet)) {
    std::erase_if(sheet->value, [&](const SheetEntry& e) { return e.anchor == anchor; });
    if (sheet->value.empty()) by_sheet_.erase(sheet);
  }
  return removed;
}

void ProjectionIndex::clear() {
  anchors_.clear();
  by_sheet_.clear();
}

std::optional<ProjectionHit> ProjectionIndex::projection_at(SheetId sheet, std::uint32_t row,
                                                            std::uint32_t col) const {
  const auto* entry = by_sheet_.find(sheet);
  if (entry == nullptr) return std::nullopt;
  const std::vector<SheetEntry>& list = entry->value;
  auto starting_at_or_above = std::upper_bound(list.begin(), list.end(), row,
                                               [](std::uint32_t r, const SheetEntry& e) { return r < e.row; });
  for (auto it = starting_at_or_above; it != list.begin();) {
    const SheetEntry& e = *--it;
    if (covers(e.row, e.rows, row) && covers(e.col, e.cols, col)) return ProjectionHit{e.anchor, row - e.row, col - e.col};
  }
  return std::nullopt;
}

std::optional<CellId> ProjectionIndex::projection_source_at(SheetId sheet, std::uint32_t row,
                                                            std::uint32_t col) const {
  const auto* entry = by_sheet_.find(sheet);
  if (entry == nullptr) return std::nullopt;
  const std::vector<SheetEntry>& list = entry->value;
  auto it = std::lower_bound(list.begin(), list.end(), 0,
                             [&](const SheetEntry& e, int) { return corner_before(e, row, col); });
  if (it == list.end() || it->row != row || it->col != col) return std::nullopt;
  return it->anchor;
}

const Projection* ProjectionIndex::find(CellId anchor) const {
  const auto* entry = anchors_.find(anchor);
  return entry != nullptr ? &entry->value : nullptr;
}

}  // namespace zem::graph
