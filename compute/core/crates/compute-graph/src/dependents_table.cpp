#include "compute/core/crates/compute-graph/src/dependents_table.hpp"

#include <atomic>

#include "compute/core/crates/compute-graph/src/grouped_fill.hpp"

namespace zem::graph {

void DependentsTable::reserve(std::size_t cells, std::size_t nodes) {
  entries_.reserve(nodes);
  numbers_.reserve(cells, cell_of());
}

void DependentsTable::clear() {
  numbers_.clear();
  entries_.clear();
  with_dependents_ = 0;
}

std::uint32_t DependentsTable::node_of(CellId cell) {
  auto [node, created] = numbers_.find_or_insert(cell, std::uint32_t(entries_.size()), cell_of());
  if (created) entries_.push_back(Entry{cell, CellSet()});
  return node;
}

void DependentsTable::nodes_of(std::span<const CellId> cells, std::span<std::uint32_t> nodes) {
  constexpr std::size_t kAhead = 12;
  auto look_up = [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      if (k + kAhead < end) numbers_.prefetch(cells[k + kAhead]);
      nodes[k] = find_node(cells[k]);
    }
  };
  if (cells.size() < kMinPooledItems) {
    look_up(0, cells.size());
  } else {
    parallel_for(cells.size(), kMinPooledItems / 2, look_up);
  }
  std::vector<std::uint32_t> unseen;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (nodes[k] == kNoNode) unseen.push_back(std::uint32_t(k));
  }
  // A cell named many times is numbered once: the unseen cells are grouped
  // by the low bits of their hashes, which brings repeats together and
  // walks the index roughly in slot order, and each run is numbered by its
  // first cell.
  constexpr std::size_t kGroups = std::size_t(1) << 20;
  BigArray<std::uint32_t> groups(unseen.size());
  parallel_for(unseen.size(), kMinPooledItems, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) groups[k] = std::uint32_t(FlatHash<CellId>{}(cells[unseen[k]]) % kGroups);
  });
  std::vector<std::uint32_t> order = order_by_target(groups, kGroups).order;
  BigArray<CellId> grouped(unseen.size());
  parallel_for(unseen.size(), kMinPooledItems, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) grouped[k] = cells[unseen[order[k]]];
  });
  BigArray<std::uint32_t> numbered(unseen.size());
  for (std::size_t k = 0; k < grouped.size(); ++k) {
    if (k > 0 && grouped[k] == grouped[k - 1]) {
      numbered[k] = numbered[k - 1];
      continue;
    }
    if (k + kAhead < grouped.size()) numbers_.prefetch(grouped[k + kAhead]);
    numbered[k] = node_of(grouped[k]);
  }
  parallel_for(unseen.size(), kMinPooledItems, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) nodes[unseen[order[k]]] = numbered[k];
  });
}

std::uint32_t DependentsTable::find_node(CellId cell) const {
  return numbers_.find(cell, cell_of());
}

void DependentsTable::add_all(std::span<const std::uint32_t> named, std::span<const CellId> readers,
                              std::span<const std::uint32_t> reader_nodes) {
  with_dependents_ += fill_by_target(named, entries_.size(), [&](std::uint32_t node, std::span<const std::uint32_t> items) {
    CellSet& set = entries_[node].value;
    bool was_empty = set.empty();
    set.reserve(set.size() + items.size());
    for (std::uint32_t i : items) set.insert(readers[i], reader_nodes[i]);
    return was_empty ? std::size_t(1) : std::size_t(0);
  });
}

void DependentsTable::add(std::uint32_t named, CellId reader, std::uint32_t reader_node) {
  CellSet& set = entries_[named].value;
  if (set.empty()) ++with_dependents_;
  set.reserve(set.size() + 1);
  set.insert(reader, reader_node);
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
