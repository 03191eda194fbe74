#pragma once

// A list of non-empty lists stored in one array, so that a million levels of
// one cell cost no million allocations.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zem::graph {

template <class T>
class FlatLists {
 public:
  class Iterator {
   public:
    using value_type = std::span<const T>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const FlatLists* lists, std::size_t at) : lists_(lists), at_(at) {}
    std::span<const T> operator*() const { return (*lists_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

   private:
    const FlatLists* lists_ = nullptr;
    std::size_t at_ = 0;
  };

  // Appends to the list being built.
  void push(const T& item) { items_.push_back(item); }
  // Ends the list being built; an empty one is dropped.
  void close() {
    if (items_.size() > open_start()) ends_.push_back(items_.size());
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Items over all lists.
  std::span<const T> items() const { return {items_.data(), ends_.empty() ? 0 : ends_.back()}; }
  std::span<const T> operator[](std::size_t i) const {
    std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {items_.data() + begin, ends_[i] - begin};
  }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, ends_.size()}; }

  // The lists as vectors, for comparisons in tests and reports.
  std::vector<std::vector<T>> to_vectors() const {
    std::vector<std::vector<T>> out;
    for (std::span<const T> list : *this) out.emplace_back(list.begin(), list.end());
    return out;
  }

 private:
  std::size_t open_start() const { return ends_.empty() ? 0 : ends_.back(); }
  std::vector<T> items_;
  std::vector<std::size_t> ends_;
};

}  // namespace zem::graph
