#include "platform/ydoc/src/delete_set.hpp"

#include <algorithm>

namespace zem::ydoc::detail {

void JoinedRanges::add(uint32_t clock, uint32_t length) {
  if (length == 0) return;
  uint64_t end = uint64_t(clock) + length;
  auto next = ends_.upper_bound(clock);
  if (next != ends_.begin()) {
    auto before = std::prev(next);
    if (before->second >= clock) {
      if (before->second >= end) return;
      clock = before->first;
      ends_.erase(before);
    }
  }
  while (next != ends_.end() && next->first <= end) {
    end = std::max(end, next->second);
    next = ends_.erase(next);
  }
  ends_.emplace_hint(next, clock, end);
}

void DeleteSet::sort_and_merge() {
  for (auto& [client, ranges] : ranges_) {
    std::sort(ranges.begin(), ranges.end(), [](const ClockRange& a, const ClockRange& b) { return a.clock < b.clock; });
    size_t j = 1;
    for (size_t i = 1; i < ranges.size(); ++i) {
      ClockRange& left = ranges[j - 1];
      const ClockRange& right = ranges[i];
      if (uint64_t(left.clock) + left.length >= right.clock) {
        left.length = std::max<uint64_t>(left.length, uint64_t(right.clock) + right.length - left.clock);
      } else {
        ranges[j++] = right;
      }
    }
    if (!ranges.empty()) ranges.resize(j);
  }
}

bool DeleteSet::contains(uint64_t client, uint32_t clock) const {
  auto found = ranges_.find(client);
  if (found == ranges_.end()) return false;
  const auto& ranges = found->second;
  auto it = std::upper_bound(ranges.begin(), ranges.end(), clock,
                             [](uint32_t c, const ClockRange& r) { return c < r.clock; });
  if (it == ranges.begin()) return false;
  --it;
  return clock < uint64_t(it->clock) + it->length;
}

void DeleteSet::merge_from(const DeleteSet& other) {
  for (const auto& [client, ranges] : other.ranges_) {
    auto& mine = ranges_[client];
    mine.insert(mine.end(), ranges.begin(), ranges.end());
  }
  sort_and_merge();
}

}  // namespace zem::ydoc::detail
