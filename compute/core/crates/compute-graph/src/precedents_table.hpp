#pragma once

// The registered precedent lists, kept by the node numbers of the
// dependents table, so that registering a new formula appends to arrays
// instead of probing one more hash table. An empty list is a list.

#include <cstdint>
#include <vector>

#include "compute/core/crates/compute-graph/src/node_entries.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

using PrecedentList = std::vector<Precedent>;

class PrecedentsTable {
 public:
  struct Entry {
    CellId key;
    PrecedentList value;
  };

  // Visits the cells that have a list, by node number.
  struct HasList {
    const NodeArray<std::uint8_t>* present;
    bool operator()(std::size_t node) const { return (*present)[node] != 0; }
  };
  using Iterator = NodeEntryIterator<Entry, HasList>;

  Iterator begin() const { return {&entries_, 0, HasList{&present_}}; }
  Iterator end() const { return {&entries_, entries_.size(), HasList{&present_}}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void reserve(std::size_t cells) {
    entries_.reserve(cells);
    present_.reserve(cells);
  }
  void clear() {
    entries_.clear();
    present_.clear();
    count_ = 0;
  }

  // The list of the cell numbered `node`, or nothing.
  const PrecedentList* find(std::uint32_t node) const {
    return node < present_.size() && present_[node] ? &entries_[node].value : nullptr;
  }
  PrecedentList* find(std::uint32_t node) {
    return node < present_.size() && present_[node] ? &entries_[node].value : nullptr;
  }

  // Stores the cell's list, replacing any earlier one.
  void set(std::uint32_t node, CellId cell, PrecedentList list) {
    if (node >= entries_.size()) {
      entries_.resize(std::size_t(node) + 1);
      present_.resize(std::size_t(node) + 1, 0);
    }
    if (!present_[node]) ++count_;
    present_[node] = 1;
    entries_[node] = Entry{cell, std::move(list)};
  }

  // Takes the cell's list out; false when it had none.
  bool take(std::uint32_t node, PrecedentList& out) {
    PrecedentList* list = find(node);
    if (list == nullptr) return false;
    out = std::move(*list);
    list->clear();
    present_[node] = 0;
    --count_;
    return true;
  }

 private:
  NodeArray<Entry> entries_;
  NodeArray<std::uint8_t> present_;
  std::size_t count_ = 0;
};

}  // namespace zem::graph
