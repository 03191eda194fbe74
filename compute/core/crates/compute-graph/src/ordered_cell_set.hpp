#pragma once

// A set of cells that remembers insertion order and numbers its members
// densely from 0, so that ordering works on arrays instead of hash tables.

#include <cstdint>
#include <optional>
#include <vector>

#include "compute/core/crates/compute-graph/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

class OrderedCellSet {
 public:
  OrderedCellSet() = default;
  explicit OrderedCellSet(std::size_t expected) : index_(expected) { cells_.reserve(expected); }

  // True when the cell was new; it then takes the next number.
  bool insert(CellId cell) {
    std::size_t before = cells_.size();
    insert_or_find(cell);
    return cells_.size() > before;
  }
  // The cell's number, inserting it when new.
  std::uint32_t insert_or_find(CellId cell) {
    auto [entry, created] = index_.try_emplace(cell);
    if (created) {
      entry->value = std::uint32_t(cells_.size());
      cells_.push_back(cell);
    }
    return entry->value;
  }
  bool contains(CellId cell) const { return index_.contains(cell); }
  std::optional<std::uint32_t> index_of(CellId cell) const {
    const auto* entry = index_.find(cell);
    return entry != nullptr ? std::optional<std::uint32_t>(entry->value) : std::nullopt;
  }

  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  CellId operator[](std::uint32_t i) const { return cells_[i]; }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  FlatMap<CellId, std::uint32_t> index_;
  std::vector<CellId> cells_;
};

}  // namespace zem::graph
