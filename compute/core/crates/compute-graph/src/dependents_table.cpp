#include "compute/core/crates/compute-graph/src/dependents_table.hpp"

namespace zem::graph {

void DependentsTable::reserve(std::size_t cells) {
  numbers_.reserve(cells);
  entries_.reserve(cells);
}

void DependentsTable::clear() {
  numbers_.clear();
  entries_.clear();
  with_dependents_ = 0;
}

std::uint32_t DependentsTable::node_of(CellId cell) {
  auto [entry, created] = numbers_.try_emplace(cell);
  if (created) {
    entry->value = std::uint32_t(entries_.size());
    entries_.push_back(Entry{cell, CellSet()});
  }
  return entry->value;
}

std::uint32_t DependentsTable::find_node(CellId cell) const {
  const auto* entry = numbers_.find(cell);
  return entry != nullptr ? entry->value : kNoNode;
}

void DependentsTable::add(std::uint32_t named, CellId reader, std::uint32_t reader_node) {
  CellSet& set = entries_[named].value;
  bool was_empty = set.empty();
  if (set.insert(reader, reader_node) && was_empty) ++with_dependents_;
}

void DependentsTable::remove(CellId named, CellId reader) {
  std::uint32_t node = find_node(named);
  if (node == kNoNode) return;
  CellSet& set = entries_[node].value;
  if (set.erase(reader) && set.empty()) --with_dependents_;
}

CellSet DependentsTable::take(CellId cell) {
  std::uint32_t node = find_node(cell);
  if (node == kNoNode || entries_[node].value.empty()) return CellSet();
  --with_dependents_;
  return std::move(entries_[node].value);
}

}  // namespace zem::graph
