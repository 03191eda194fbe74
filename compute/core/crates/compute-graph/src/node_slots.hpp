#pragma once

// A number for each graph node a walk reaches, kept in pages that are made
// as the walk first touches them: a small walk over a large graph costs
// little, and a large one indexes arrays instead of hashing identities.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace zem::graph {

class NodeSlots {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  explicit NodeSlots(std::uint32_t node_count) : pages_((std::size_t(node_count) + kPageSize - 1) / kPageSize) {}

  std::uint32_t get(std::uint32_t node) const {
    const std::unique_ptr<std::uint32_t[]>& page = pages_[node / kPageSize];
    return page ? page[node % kPageSize] : kNone;
  }

  void set(std::uint32_t node, std::uint32_t slot) {
    std::unique_ptr<std::uint32_t[]>& page = pages_[node / kPageSize];
    if (!page) {
      page = std::make_unique_for_overwrite<std::uint32_t[]>(kPageSize);
      std::fill_n(page.get(), kPageSize, kNone);
    }
    page[node % kPageSize] = slot;
  }

 private:
  static constexpr std::uint32_t kPageSize = 1024;
  std::vector<std::unique_ptr<std::uint32_t[]>> pages_;
};

}  // namespace zem::graph
