#include "compute/core/crates/compute-wire/src/viewport_fetch.hpp"

namespace zem::wire {
namespace {

bool overlaps(const SheetWindow& a, const SheetWindow& b) {
  return a.first_row < b.end_row && b.first_row < a.end_row && a.first_column < b.end_column &&
         b.first_column < a.end_column;
}

bool columns_within(const SheetWindow& n, const SheetWindow& o) {
  return n.first_column >= o.first_column && n.end_column <= o.end_column;
}

// The part of the requested window n that the reader of the last window o lacks.
SheetWindow missing_region(const SheetWindow& n, const SheetWindow& o) {
  if (n.first_row < o.first_row) {
    if (columns_within(n, o) && n.end_row <= o.end_row) return {n.first_row, n.first_column, o.first_row, n.end_column};
    return n;
  }
  if (n.end_row > o.end_row) {
    if (columns_within(n, o)) return {o.end_row, n.first_column, n.end_row, n.end_column};
    return n;
  }
  if (n.first_column < o.first_column) {
    if (n.end_column <= o.end_column) return {n.first_row, n.first_column, n.end_row, o.first_column};
    return n;
  }
  if (n.end_column > o.end_column) return {n.first_row, o.end_column, n.end_row, n.end_column};
  return n;
}

}  // namespace

std::string viewport_registry_key(std::string_view sheet_id) { return "__sheet_" + std::string(sheet_id); }

ViewportFetchPlan plan_viewport_fetch(const std::optional<LastViewportFetch>& last, const SheetWindow& requested,
                                      bool delta) {
  const ViewportFetchPlan full{requested, false, 0};
  if (!delta || !last || !overlaps(requested, last->window)) return full;
  const SheetWindow region = missing_region(requested, last->window);
  if (region.first_row >= region.end_row || region.first_column >= region.end_column) return full;
  return {region, true, last->palette_length};
}

}  // namespace zem::wire
