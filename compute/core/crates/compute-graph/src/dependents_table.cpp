#include "compute/core/crates/compute-graph/src/dependents_table.hpp"

#include <atomic>

#include "compute/core/crates/compute-graph/src/sharded_fill.hpp"

namespace zem::graph {

void DependentsTable::reserve(std::size_t cells, std::size_t nodes) {
  numbers_.reserve(cells);
  entries_.reserve(nodes);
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

void DependentsTable::nodes_of(std::span<const CellId> cells, std::span<std::uint32_t> nodes) {
  constexpr std::size_t kAhead = 12;
  auto look_up = [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      if (k + kAhead < end) numbers_.prefetch(cells[k + kAhead]);
      nodes[k] = find_node(cells[k]);
    }
  };
  if (cells.size() < kMinShardedItems) {
    look_up(0, cells.size());
  } else {
    parallel_for(cells.size(), kMinShardedItems / 2, look_up);
  }
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (nodes[k] == kNoNode) nodes[k] = node_of(cells[k]);
  }
}

std::uint32_t DependentsTable::find_node(CellId cell) const {
  const auto* entry = numbers_.find(cell);
  return entry != nullptr ? entry->value : kNoNode;
}

void DependentsTable::add_all(std::span<const std::uint32_t> named, std::span<const CellId> readers,
                              std::span<const std::uint32_t> reader_nodes) {
  // A set's entry must be in cache before its table can be found: load the
  // entry two look-aheads early and the set's slot one early.
  constexpr std::size_t kAhead = 8;
  std::atomic<std::size_t> gained = 0;
  // Neighbouring entries share cache lines: keep runs of them in one shard.
  auto shard_of = [&](std::size_t i) { return (named[i] / 64) % kFillShards; };
  fill_in_shards(named.size(), shard_of, [&](std::span<const std::uint32_t> mine) {
    std::size_t became_nonempty = 0;
    for (std::size_t k = 0; k < mine.size(); ++k) {
      if (k + 2 * kAhead < mine.size()) {
        const Entry* entry = &entries_[named[mine[k + 2 * kAhead]]];
        __builtin_prefetch(entry);
        __builtin_prefetch(reinterpret_cast<const char*>(entry + 1) - 1);
      }
      if (k + kAhead < mine.size()) {
        std::uint32_t ahead = mine[k + kAhead];
        entries_[named[ahead]].value.prefetch(readers[ahead]);
      }
      std::uint32_t i = mine[k];
      CellSet& set = entries_[named[i]].value;
      bool was_empty = set.empty();
      if (set.insert(readers[i], reader_nodes[i]) && was_empty) ++became_nonempty;
    }
    gained += became_nonempty;
  });
  with_dependents_ += gained;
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
