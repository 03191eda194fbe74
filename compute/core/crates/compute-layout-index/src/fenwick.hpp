#pragma once

// Row or column sizes turned into offsets: the sizes as given (a default, the
// overrides, the hidden indices) and a binary indexed tree of each index's
// difference from the default, so an offset costs one prefix sum.

#include <cstdint>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zem::layout {

class FenwickTree {
 public:
  // Allocated zeroed at once; a count no memory can hold is out of memory.
  explicit FenwickTree(std::uint64_t n) : tree_(slots(n), 0.0), n_(n) {}

  std::uint64_t size() const { return n_; }
  void add(std::uint64_t i, double delta);
  // The sum of the deltas at positions 0 to i inclusive.
  double prefix_sum(std::uint64_t i) const;

 private:
  static std::size_t slots(std::uint64_t n) {
    if (n >= std::vector<double>().max_size()) throw std::bad_alloc();
    return std::size_t(n) + 1;
  }

  std::vector<double> tree_;
  std::uint64_t n_;
};

class LayoutIndex {
 public:
  LayoutIndex(std::uint64_t count, double default_size) : fenwick_(count), default_size_(default_size) {}

  std::uint64_t count() const { return fenwick_.size(); }
  double default_size() const { return default_size_; }

  // Where index i starts; past the end the default size carries on.
  double position_of(std::uint64_t i) const;
  // position_of for every index from start up to min(end, count), exclusive.
  std::vector<double> positions_in_range(std::uint64_t start, std::uint64_t end) const;

  // Indices at or beyond count are ignored by the three changes.
  void set_size(std::uint64_t i, double size);
  void hide_index(std::uint64_t i);
  void unhide_index(std::uint64_t i);

  bool is_hidden(std::uint64_t i) const { return hidden_.contains(i); }
  // The size an index has when shown: its override or the default.
  double current_size(std::uint64_t i) const;

 private:
  FenwickTree fenwick_;
  double default_size_;
  std::unordered_map<std::uint64_t, double> overrides_;
  std::unordered_set<std::uint64_t> hidden_;
};

inline LayoutIndex new_layout_index(std::uint64_t count, double default_size) {
  return LayoutIndex(count, default_size);
}

// A sheet's two axes.
struct SheetLayout {
  LayoutIndex rows;
  LayoutIndex cols;
};

}  // namespace zem::layout
