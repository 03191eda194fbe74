#pragma once

// The registered precedent lists, kept by the node numbers of the
// dependents table, so that registering a new formula appends to arrays
// instead of probing one more hash table. An empty list is a list. A node
// also records whether its cell is registered: given a list, and not
// removed as a node since, though its list may have been withdrawn.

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

  // Visits the nodes whose flags hold `flag`.
  struct Flagged {
    const NodeArray<std::uint8_t>* flags;
    std::uint8_t flag;
    bool operator()(std::size_t node) const { return ((*flags)[node] & flag) != 0; }
  };
  using Iterator = NodeEntryIterator<Entry, Flagged>;

  // The cells that have a list.
  Iterator begin() const { return {&entries_, 0, Flagged{&flags_, kHasList}}; }
  Iterator end() const { return {&entries_, entries_.size(), Flagged{&flags_, kHasList}}; }
  std::size_t size() const { return lists_; }
  bool empty() const { return lists_ == 0; }
  // The registered cells.
  Iterator registered_begin() const { return {&entries_, 0, Flagged{&flags_, kRegistered}}; }
  Iterator registered_end() const { return {&entries_, entries_.size(), Flagged{&flags_, kRegistered}}; }
  std::size_t registered_count() const { return registered_; }
  bool is_registered(std::uint32_t node) const { return node < flags_.size() && (flags_[node] & kRegistered) != 0; }

  void reserve(std::size_t cells) {
    entries_.reserve(cells);
    flags_.reserve(cells);
  }
  void clear() {
    entries_.clear();
    flags_.clear();
    lists_ = 0;
    registered_ = 0;
  }

  // The list of the cell numbered `node`, or nothing.
  const PrecedentList* find(std::uint32_t node) const {
    return node < flags_.size() && (flags_[node] & kHasList) ? &entries_[node].value : nullptr;
  }
  PrecedentList* find(std::uint32_t node) {
    return node < flags_.size() && (flags_[node] & kHasList) ? &entries_[node].value : nullptr;
  }

  // The entry of a node that has a list.
  const Entry& entry(std::uint32_t node) const { return entries_[node]; }

  // Stores the cell's list, replacing any earlier one, and registers it.
  void set(std::uint32_t node, CellId cell, PrecedentList list) {
    if (node == entries_.size()) {
      // A new cell's node comes next: the common case of a registration.
      entries_.push_back(Entry{cell, std::move(list)});
      flags_.push_back(kHasList | kRegistered);
      ++lists_;
      ++registered_;
      return;
    }
    if (node > entries_.size()) {
      entries_.resize(std::size_t(node) + 1);
      flags_.resize(std::size_t(node) + 1, 0);
    }
    if (!(flags_[node] & kHasList)) ++lists_;
    if (!(flags_[node] & kRegistered)) ++registered_;
    flags_[node] |= kHasList | kRegistered;
    entries_[node] = Entry{cell, std::move(list)};
  }

  // Takes the cell's list out; false when it had none. The cell stays
  // registered.
  bool take(std::uint32_t node, PrecedentList& out) {
    PrecedentList* list = find(node);
    if (list == nullptr) return false;
    out = std::move(*list);
    list->clear();
    flags_[node] &= std::uint8_t(~kHasList);
    --lists_;
    return true;
  }

  // Withdraws the registration of a cell that has no list left.
  void unregister(std::uint32_t node) {
    if (!is_registered(node)) return;
    flags_[node] &= std::uint8_t(~kRegistered);
    --registered_;
  }

 private:
  static constexpr std::uint8_t kHasList = 1;
  static constexpr std::uint8_t kRegistered = 2;

  NodeArray<Entry> entries_;
  NodeArray<std::uint8_t> flags_;
  std::size_t lists_ = 0;
  std::size_t registered_ = 0;
};

}  // namespace zem::graph
