#include "compute/core/crates/compute-document/src/line_list.hpp"

#include <algorithm>
#include <limits>

namespace zem::doc {

std::optional<LineId> LineList::id_at(std::uint32_t position) const {
  if (position >= size_) return std::nullopt;
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), position,
                                      [](std::uint32_t at, const Run& run) { return at < run.position; });
  const Run& run = *std::prev(after);
  return run.first + (position - run.position);
}

std::optional<std::uint32_t> LineList::position_of(LineId id) const {
  auto after = by_id_.upper_bound(id);
  if (after == by_id_.begin()) return std::nullopt;
  const Run& run = std::prev(after)->second;
  if (id - run.first >= run.count) return std::nullopt;
  return run.position + std::uint32_t(id - run.first);
}

void LineList::forget_ids(LineId first, std::uint32_t count) {
  const LineId last = first + (count - 1);
  auto at = by_id_.upper_bound(first);
  if (at != by_id_.begin()) --at;
  while (at != by_id_.end() && at->second.first <= last) {
    const Run old = at->second;
    const LineId old_last = old.first + (old.count - 1);
    if (old_last < first) {
      ++at;
      continue;
    }
    at = by_id_.erase(at);
    if (old.first < first) by_id_.emplace(old.first, Run{old.first, old.position, std::uint32_t(first - old.first)});
    if (old_last > last) {
      const Run right{last + 1, old.position + std::uint32_t(last + 1 - old.first), std::uint32_t(old_last - last)};
      by_id_.emplace(right.first, right);
      return;  // the ranges are disjoint: none further can overlap
    }
  }
}

void LineList::add_position_range(Run run) {
  forget_ids(run.first, run.count);
  auto after = by_id_.lower_bound(run.first);
  if (after != by_id_.begin()) {
    Run& before = std::prev(after)->second;
    if (before.end() == run.first && before.position + before.count == run.position) {
      before.count += run.count;
      return;
    }
  }
  by_id_.emplace(run.first, run);
}

void LineList::append_run(LineId first, std::uint32_t count) {
  if (count == 0) return;
  // A run never wraps past the largest identity.
  const LineId room = std::numeric_limits<LineId>::max() - first;
  if (room < count - 1) {
    const auto head = std::uint32_t(room + 1);
    append_run(first, head);
    append_run(0, count - head);
    return;
  }
  const Run run{first, size_, count};
  add_position_range(run);
  if (!runs_.empty() && runs_.back().end() == first && runs_.back().first < first) {
    runs_.back().count += count;
  } else {
    runs_.push_back(run);
  }
  size_ += count;
}

void LineList::append_slice(const LineList& source, std::uint32_t from, std::uint32_t to) {
  to = std::min(to, source.size_);
  if (from >= to) return;
  auto run = std::prev(std::upper_bound(source.runs_.begin(), source.runs_.end(), from,
                                        [](std::uint32_t at, const Run& r) { return at < r.position; }));
  for (std::uint32_t at = from; at < to; ++run) {
    const std::uint32_t skip = at - run->position;
    const std::uint32_t take = std::min(run->count - skip, to - at);
    append_run(run->first + skip, take);
    at += take;
  }
}

}  // namespace zem::doc
