#pragma once

// The registered cells as a set, read from the flags the precedents table
// keeps by node: registering a cell costs no table of its own.

#include "compute/core/crates/compute-graph/src/dependents_table.hpp"
#include "platform/base/src/key_iterator.hpp"
#include "compute/core/crates/compute-graph/src/precedents_table.hpp"

namespace zem::graph {

class RegisteredCells {
 public:
  using Iterator = KeyIterator<PrecedentsTable::Iterator, CellId>;

  RegisteredCells(const DependentsTable& numbers, const PrecedentsTable& lists) : numbers_(numbers), lists_(lists) {}

  bool contains(CellId cell) const { return lists_.is_registered(numbers_.find_node(cell)); }
  std::size_t size() const { return lists_.registered_count(); }
  bool empty() const { return size() == 0; }
  Iterator begin() const { return Iterator(lists_.registered_begin()); }
  Iterator end() const { return Iterator(lists_.registered_end()); }

 private:
  const DependentsTable& numbers_;
  const PrecedentsTable& lists_;
};

}  // namespace zem::graph
