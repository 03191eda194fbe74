#pragma once

// Fills many sets at once on the worker pool without changing what any set
// ends up holding or in which order: every item goes to the one shard its
// target set belongs to, and each shard takes its items in input order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/src/worker_pool.hpp"

namespace zem::graph {

// Below this many items the pool costs more than it saves.
inline constexpr std::size_t kMinShardedItems = 1024;
inline constexpr std::size_t kFillShards = 8;

// Calls fill(indexes) once per shard with the items of [0, count) whose
// shard_of(i) (below kFillShards) names that shard, ascending. Items of one
// target must share a shard; fill must touch only its own shard's targets.
template <class ShardOf, class Fill>
void fill_in_shards(std::size_t count, ShardOf shard_of, Fill fill) {
  if (count < kMinShardedItems) {
    std::vector<std::uint32_t> all(count);
    for (std::size_t i = 0; i < count; ++i) all[i] = std::uint32_t(i);
    fill(all);
    return;
  }
  parallel_for(kFillShards, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t shard = begin; shard < end; ++shard) {
      std::vector<std::uint32_t> mine;
      mine.reserve(count / kFillShards * 2);
      for (std::size_t i = 0; i < count; ++i) {
        if (shard_of(i) == shard) mine.push_back(std::uint32_t(i));
      }
      fill(mine);
    }
  });
}

}  // namespace zem::graph
