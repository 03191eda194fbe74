#pragma once

// Ranges of deleted clocks per client (slot or id, depending on the user).

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zem::ydoc::detail {

struct ClockRange {
  uint32_t clock;
  uint32_t length;
};

// One client's deleted clocks as disjoint ranges, joined as they are added,
// so that they can be written at any time without looking at the structs.
class JoinedRanges {
 public:
  void add(uint32_t clock, uint32_t length);
  bool empty() const { return ends_.empty(); }
  size_t size() const { return ends_.size(); }
  // Start -> end (exclusive), ascending.
  const std::map<uint32_t, uint64_t>& ranges() const { return ends_; }

 private:
  std::map<uint32_t, uint64_t> ends_;
};

class DeleteSet {
 public:
  void add(uint64_t client, uint32_t clock, uint32_t length) { ranges_[client].push_back({clock, length}); }
  // Sorts each client's ranges and joins those that touch or overlap.
  void sort_and_merge();
  bool contains(uint64_t client, uint32_t clock) const;
  bool empty() const { return ranges_.empty(); }
  const std::map<uint64_t, std::vector<ClockRange>>& clients() const { return ranges_; }
  void merge_from(const DeleteSet& other);

 private:
  std::map<uint64_t, std::vector<ClockRange>> ranges_;
};

}  // namespace zem::ydoc::detail
