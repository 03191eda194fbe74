#pragma once

// Cell to node number, for cells whose ids their owner keeps by node: the
// table holds a control byte and a node number per slot, about a sixth of
// what a table of ids would take, so that far more of it stays cached while
// a batch of registrations numbers its cells one call at a time. Node
// numbers are never withdrawn, only all of them at once by clear.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "compute/core/crates/compute-graph/src/cell_set.hpp"
#include "platform/base/src/prefaulted_pages.hpp"

namespace zem::graph {

class NodeIndex {
  using CellId = cell::CellId;

 public:
  // Makes room for `expected` cells without further growth.
  template <class CellOf>
  void reserve(std::size_t expected, CellOf cell_of) {
    std::size_t wanted = kMinCapacity;
    while (wanted * 3 < expected * 4) wanted *= 2;
    if (wanted > nodes_.size()) rehash(wanted, cell_of);
  }

  void clear() {
    std::fill(ctrl_.begin(), ctrl_.end(), kEmpty);
    size_ = 0;
  }

  // The cell's node, or kNoNode; cell_of(node) gives a numbered node's cell.
  template <class CellOf>
  std::uint32_t find(CellId cell, CellOf cell_of) const {
    if (size_ == 0) return kNoNode;
    std::size_t hash = FlatHash<CellId>{}(cell);
    std::uint8_t tag = tag_of(hash);
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      if (ctrl_[i] == kEmpty) return kNoNode;
      if (ctrl_[i] == tag && cell_of(nodes_[i]) == cell) return nodes_[i];
    }
  }

  // The cell's node, filing `fresh` as its node when it has none; second
  // tells whether it was filed.
  template <class CellOf>
  std::pair<std::uint32_t, bool> find_or_insert(CellId cell, std::uint32_t fresh, CellOf cell_of) {
    if ((size_ + 1) * 4 > nodes_.size() * 3) rehash(nodes_.empty() ? kMinCapacity : nodes_.size() * 2, cell_of);
    std::size_t hash = FlatHash<CellId>{}(cell);
    std::uint8_t tag = tag_of(hash);
    std::size_t i = hash & mask();
    for (; ctrl_[i] != kEmpty; i = (i + 1) & mask()) {
      if (ctrl_[i] == tag && cell_of(nodes_[i]) == cell) return {nodes_[i], false};
    }
    ctrl_[i] = tag;
    nodes_[i] = fresh;
    ++size_;
    return {fresh, true};
  }

  // Starts loading the slot where the cell's probe starts.
  void prefetch(CellId cell) const {
    if (nodes_.empty()) return;
    std::size_t i = FlatHash<CellId>{}(cell) & mask();
    __builtin_prefetch(ctrl_.data() + i);
    __builtin_prefetch(nodes_.data() + i);
  }

 private:
  static constexpr std::uint8_t kEmpty = 0;
  static constexpr std::size_t kMinCapacity = 16;

  static std::uint8_t tag_of(std::size_t hash) { return std::uint8_t(0x80 | (hash >> 57)); }
  std::size_t mask() const { return nodes_.size() - 1; }

  template <class CellOf>
  void rehash(std::size_t capacity, CellOf cell_of) {
    BigArray<std::uint8_t> old_ctrl(capacity, kEmpty);
    BigArray<std::uint32_t> old_nodes(capacity);
    std::swap(old_ctrl, ctrl_);
    std::swap(old_nodes, nodes_);
    for (std::size_t i = 0; i < old_ctrl.size(); ++i) {
      if (old_ctrl[i] == kEmpty) continue;
      std::size_t j = FlatHash<CellId>{}(cell_of(old_nodes[i])) & mask();
      while (ctrl_[j] != kEmpty) j = (j + 1) & mask();
      ctrl_[j] = old_ctrl[i];
      nodes_[j] = old_nodes[i];
    }
  }

  BigArray<std::uint8_t> ctrl_;
  BigArray<std::uint32_t> nodes_;
  std::size_t size_ = 0;
};

}  // namespace zem::graph
