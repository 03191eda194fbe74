#include "compute/core/src/scheduler/src/range_store.hpp"

#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"

namespace zem::core::scheduler {

namespace {

bool overlaps(const RangeKey& a, const RangeKey& b) {
  return a.sheet == b.sheet && a.r1 <= b.r2 && a.r2 >= b.r1 && a.c1 <= b.c2 && a.c2 >= b.c1;
}

}  // namespace

void PassCaches::refresh_range_cache(std::span<const RangeKey> keys, const mirror::DocMirror& mirror) {
  for (const RangeKey& key : keys) {
    auto* held = ranges.prefilled.find(key);
    if (held != nullptr && !written_.any_in(key)) continue;
    eval::SharedArray data = eval::range_materialize(mirror, key);
    ++materializations_;
    if (held != nullptr) {
      held->value = std::move(data);
    } else {
      ranges.prefilled.try_emplace(key).first->value = std::move(data);
    }
  }
}

bool PassCaches::note_written_cell(const WrittenCell& cell) { return !written_.add(cell.sheet, cell.row, cell.col); }

void PassCaches::drop_holding(const WrittenCells& cells) {
  if (cells.empty()) return;
  std::vector<RangeKey> gone;
  for (const auto& entry : ranges.prefilled) {
    if (cells.any_in(entry.key)) gone.push_back(entry.key);
  }
  for (const RangeKey& key : gone) ranges.prefilled.erase(key);
  ranges.drop_added([&](const RangeKey& key) { return cells.any_in(key); });
}

void PassCaches::drop_overlapping(const RangeKey& rect) {
  std::vector<RangeKey> gone;
  for (const auto& entry : ranges.prefilled) {
    if (overlaps(entry.key, rect)) gone.push_back(entry.key);
  }
  for (const RangeKey& key : gone) ranges.prefilled.erase(key);
  ranges.drop_added([&](const RangeKey& key) { return overlaps(key, rect); });
}

void PassCaches::invalidate_written_cells(std::span<const WrittenCell> cells) {
  WrittenCells batch;
  FlatSet<mirror::ColumnKey> touched;
  for (const WrittenCell& c : cells) {
    note_written_cell(c);
    batch.add(c.sheet, c.row, c.col);
    if (touched.insert(mirror::ColumnKey{c.sheet, c.col})) columns.remove(c.sheet, c.col);
  }
  drop_holding(batch);
}

void PassCaches::invalidate_written_rectangles(std::span<const RangeKey> rects) {
  // A spill writes cells that calls evaluated earlier in the pass may have
  // read without depending on its anchor.
  if (!rects.empty()) eval::retire_subexpr_cache();
  for (const RangeKey& r : rects) {
    note_written_cell({r.sheet, r.r1, r.c1});
    note_written_cell({r.sheet, r.r2, r.c2});
    if (r.r1 != r.r2) note_written_cell({r.sheet, r.r2, r.c1});
    if (r.c1 != r.c2) note_written_cell({r.sheet, r.r1, r.c2});
    drop_overlapping(r);
    for (std::uint64_t col = r.c1; col <= r.c2; ++col) columns.remove(r.sheet, std::uint32_t(col));
  }
}

}  // namespace zem::core::scheduler
