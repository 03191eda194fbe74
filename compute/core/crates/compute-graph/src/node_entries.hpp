#pragma once

// Tables kept by node number: their arrays, and iteration over their
// entries passing over the nodes that hold nothing for that table.

#include <cstddef>
#include <vector>

#include "platform/base/src/prefaulted_pages.hpp"

namespace zem::graph {

// An array indexed by node number.
template <class T>
using NodeArray = BigArray<T>;

// `Holds` answers, for a node number, whether its entry is to be visited.
template <class Entry, class Holds>
class NodeEntryIterator {
 public:
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;
  NodeEntryIterator() = default;
  NodeEntryIterator(const NodeArray<Entry>* entries, std::size_t at, Holds holds)
      : entries_(entries), at_(at), holds_(holds) {
    skip_empty();
  }
  const Entry& operator*() const { return (*entries_)[at_]; }
  const Entry* operator->() const { return &(*entries_)[at_]; }
  NodeEntryIterator& operator++() {
    ++at_;
    skip_empty();
    return *this;
  }
  NodeEntryIterator operator++(int) {
    NodeEntryIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const NodeEntryIterator& a, const NodeEntryIterator& b) { return a.at_ == b.at_; }

 private:
  void skip_empty() {
    while (at_ < entries_->size() && !holds_(at_)) ++at_;
  }
  const NodeArray<Entry>* entries_ = nullptr;
  std::size_t at_ = 0;
  Holds holds_;
};

}  // namespace zem::graph
