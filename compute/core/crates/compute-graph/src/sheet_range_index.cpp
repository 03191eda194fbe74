#include "compute/core/crates/compute-graph/src/sheet_range_index.hpp"

#include "platform/base/src/flat_hash.hpp"

namespace zem::graph {

SheetRangeIndex SheetRangeIndex::build(std::span<const RangeKey> keys) {
  SheetRangeIndex index;
  index.size_ = keys.size();
  FlatMap<std::uint64_t, std::uint32_t> group_by_span;
  std::vector<std::vector<RangeKey>> groups;
  std::vector<RangeKey> spans;
  for (const RangeKey& key : keys) {
    auto [entry, created] = group_by_span.try_emplace(std::uint64_t(key.c1) << 32 | key.c2);
    if (created) {
      entry->value = std::uint32_t(groups.size());
      groups.emplace_back();
      spans.push_back(span_key(entry->value, key.c1, key.c2));
    }
    groups[entry->value].push_back(key);
  }
  index.column_spans_ = IntervalTree::build(spans);
  index.by_span_.reserve(groups.size());
  for (const auto& group : groups) index.by_span_.push_back(IntervalTree::build(group));
  return index;
}

}  // namespace zem::graph
