#pragma once

// A set of cells that keeps its first two members inline and moves to a hash
// table beyond: most cells are read by one or two formulas, and a graph holds
// millions of these sets.

#include <cstdint>
#include <new>
#include <utility>

#include "compute/core/crates/compute-graph/src/flat_hash.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::graph {

class CellSet {
  using CellId = cell::CellId;
  using Hashed = FlatSet<CellId>;
  static constexpr std::uint32_t kInline = 2;

 public:
  class Iterator {
   public:
    using value_type = CellId;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(const CellId* at) : inline_at_(at) {}
    explicit Iterator(Hashed::Iterator at) : table_at_(at) {}
    const CellId& operator*() const { return inline_at_ != nullptr ? *inline_at_ : *table_at_; }
    Iterator& operator++() {
      if (inline_at_ != nullptr) {
        ++inline_at_;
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
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const CellId* inline_at_ = nullptr;
    Hashed::Iterator table_at_;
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
  Iterator begin() const { return in_table_ ? Iterator(table_.begin()) : Iterator(inline_); }
  Iterator end() const { return in_table_ ? Iterator(table_.end()) : Iterator(inline_ + inline_size_); }

  bool contains(CellId cell) const {
    if (in_table_) return table_.contains(cell);
    for (std::uint32_t i = 0; i < inline_size_; ++i) {
      if (inline_[i] == cell) return true;
    }
    return false;
  }

  // True when the cell was not there before.
  bool insert(CellId cell) {
    if (in_table_) return table_.insert(cell);
    if (contains(cell)) return false;
    if (inline_size_ < kInline) {
      inline_[inline_size_++] = cell;
      return true;
    }
    move_to_table(kInline * 4);
    return table_.insert(cell);
  }

  bool erase(CellId cell) {
    if (in_table_) return table_.erase(cell);
    for (std::uint32_t i = 0; i < inline_size_; ++i) {
      if (inline_[i] == cell) {
        inline_[i] = inline_[--inline_size_];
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
  void move_to_table(std::size_t expected) {
    CellId members[kInline];
    std::uint32_t count = inline_size_;
    for (std::uint32_t i = 0; i < count; ++i) members[i] = inline_[i];
    ::new (&table_) Hashed(expected);
    in_table_ = true;
    for (std::uint32_t i = 0; i < count; ++i) table_.insert(members[i]);
  }

  void take(CellSet& other) {
    if (other.in_table_) {
      ::new (&table_) Hashed(std::move(other.table_));
      in_table_ = true;
    } else {
      for (std::uint32_t i = 0; i < other.inline_size_; ++i) inline_[i] = other.inline_[i];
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

  // Up to two members inline, or the table: the same bytes serve either.
  union {
    CellId inline_[kInline];
    Hashed table_;
  };
  std::uint32_t inline_size_ = 0;
  bool in_table_ = false;
};

}  // namespace zem::graph
