#pragma once

// A set of cells that remembers insertion order and numbers its members
// densely from 0, so that ordering works on arrays instead of hash tables.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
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
    catch_up();
    auto [entry, created] = index_.try_emplace(cell);
    if (created) {
      entry->value = std::uint32_t(cells_.size());
      cells_.push_back(cell);
      ++indexed_;
    }
    return entry->value;
  }
  // Appends a cell its caller has made sure is not a member. The lookup
  // index takes it in only when a lookup is asked for: a walk that keeps
  // its own record of what it reached need not pay for a second one.
  void append_new(CellId cell) { cells_.push_back(cell); }
  // Makes room for `expected` members without indexing them.
  void reserve_members(std::size_t expected) { cells_.reserve(expected); }
  // Drops the members numbered `size` and above.
  void truncate(std::size_t size) {
    for (std::size_t i = size; i < indexed_; ++i) index_.erase(cells_[i]);
    indexed_ = std::min(indexed_, size);
    if (size < cells_.size()) cells_.resize(size);
  }

  bool contains(CellId cell) const { return index_of(cell).has_value(); }
  std::optional<std::uint32_t> index_of(CellId cell) const {
    catch_up();
    const auto* entry = index_.find(cell);
    return entry != nullptr ? std::optional<std::uint32_t>(entry->value) : std::nullopt;
  }

  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  CellId operator[](std::uint32_t i) const { return cells_[i]; }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  void catch_up() const {
    if (indexed_ == cells_.size()) return;
    index_.reserve(cells_.size());
    for (; indexed_ < cells_.size(); ++indexed_) index_[cells_[indexed_]] = std::uint32_t(indexed_);
  }

  // Numbers of the first indexed_ cells; the rest are added on demand.
  mutable FlatMap<CellId, std::uint32_t> index_;
  mutable std::size_t indexed_ = 0;
  std::vector<CellId> cells_;
};

}  // namespace zem::graph
