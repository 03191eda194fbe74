#pragma once

// A set of cells that keeps its first two members inline and moves to a hash
// table beyond: most cells are read by one or two formulas, and a graph holds
// millions of these sets. Each member may carry the graph's node number of
// the cell, so that walks along the sets need no lookup by identity.

#include <cstdint>
#include <new>
#include <utility>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::graph {

// The node number of a member whose node was not given.
inline constexpr std::uint32_t kNoNode = UINT32_MAX;

class CellSet {
  using CellId = cell::CellId;
  using Hashed = FlatMap<CellId, std::uint32_t>;
  static constexpr std::uint32_t kInline = 2;

 public:
  class Iterator {
   public:
    using value_type = CellId;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const CellId* at, const std::uint32_t* node_at) : inline_at_(at), inline_node_at_(node_at) {}
    explicit Iterator(Hashed::Iterator<true> at) : table_at_(at) {}
    const CellId& operator*() const { return inline_at_ != nullptr ? *inline_at_ : table_at_->key; }
    std::uint32_t node() const { return inline_at_ != nullptr ? *inline_node_at_ : table_at_->value; }
    Iterator& operator++() {
      if (inline_at_ != nullptr) {
        ++inline_at_;
        ++inline_node_at_;
      } else {
        ++table_at_;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.inline_at_ == b.inline_at_ && a.table_at_ == b.table_at_;
    }

   private:
    const CellId* inline_at_ = nullptr;
    const std::uint32_t* inline_node_at_ = nullptr;
    Hashed::Iterator<true> table_at_;
  };

  CellSet() : inline_{} {}
  CellSet(const CellSet&) = delete;
  CellSet& operator=(const CellSet&) = delete;
  CellSet(CellSet&& other) noexcept : inline_{} { take(other); }
  CellSet& operator=(CellSet&& other) noexcept {
    if (this != &other) {
      destroy();
      take(other);
    }
    return *this;
  }
  ~CellSet() { destroy(); }

  std::size_t size() const { return in_table_ ? table_.size() : inline_size_; }
  bool empty() const { return size() == 0; }
  Iterator begin() const {
    return in_table_ ? Iterator(table_.begin()) : Iterator(inline_.cells, inline_.nodes);
  }
  Iterator end() const {
    return in_table_ ? Iterator(table_.end()) : Iterator(inline_.cells + inline_size_, inline_.nodes + inline_size_);
  }

  bool contains(CellId cell) const {
    if (in_table_) return table_.contains(cell);
    for (std::uint32_t i = 0; i < inline_size_; ++i) {
      if (inline_.cells[i] == cell) return true;
    }
    return false;
  }

  // Starts loading where an insert of `cell` will look.
  void prefetch(CellId cell) const {
    if (in_table_) table_.prefetch(cell);
  }

  // True when the cell was not there before; a member keeps the node it
  // came with.
  bool insert(CellId cell, std::uint32_t node = kNoNode) {
    if (in_table_) return insert_into_table(cell, node);
    if (contains(cell)) return false;
    if (inline_size_ < kInline) {
      inline_.cells[inline_size_] = cell;
      inline_.nodes[inline_size_] = node;
      ++inline_size_;
      return true;
    }
    move_to_table(kInline * 4);
    return insert_into_table(cell, node);
  }

  bool erase(CellId cell) {
    if (in_table_) return table_.erase(cell);
    for (std::uint32_t i = 0; i < inline_size_; ++i) {
      if (inline_.cells[i] == cell) {
        --inline_size_;
        inline_.cells[i] = inline_.cells[inline_size_];
        inline_.nodes[i] = inline_.nodes[inline_size_];
        return true;
      }
    }
    return false;
  }

  void reserve(std::size_t expected) {
    if (in_table_) {
      table_.reserve(expected);
    } else if (expected > kInline) {
      move_to_table(expected);
    }
  }

  void clear() {
    if (in_table_) {
      table_.clear();
    } else {
      inline_size_ = 0;
    }
  }

 private:
  bool insert_into_table(CellId cell, std::uint32_t node) {
    auto [entry, created] = table_.try_emplace(cell);
    if (created) entry->value = node;
    return created;
  }

  void move_to_table(std::size_t expected) {
    CellId members[kInline];
    std::uint32_t nodes[kInline];
    std::uint32_t count = inline_size_;
    for (std::uint32_t i = 0; i < count; ++i) {
      members[i] = inline_.cells[i];
      nodes[i] = inline_.nodes[i];
    }
    ::new (&table_) Hashed(expected);
    in_table_ = true;
    for (std::uint32_t i = 0; i < count; ++i) insert_into_table(members[i], nodes[i]);
  }

  void take(CellSet& other) {
    if (other.in_table_) {
      ::new (&table_) Hashed(std::move(other.table_));
      in_table_ = true;
    } else {
      for (std::uint32_t i = 0; i < other.inline_size_; ++i) {
        inline_.cells[i] = other.inline_.cells[i];
        inline_.nodes[i] = other.inline_.nodes[i];
      }
      inline_size_ = other.inline_size_;
    }
    other.clear();
  }

  void destroy() {
    if (in_table_) {
      table_.~Hashed();
      in_table_ = false;
    }
    inline_size_ = 0;
  }

  struct Inline {
    CellId cells[kInline];
    std::uint32_t nodes[kInline];
  };

  // Up to two members inline, or the table: the same bytes serve either.
  union {
    Inline inline_;
    Hashed table_;
  };
  std::uint32_t inline_size_ = 0;
  bool in_table_ = false;
};

}  // namespace zem::graph
