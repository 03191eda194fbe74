#include "compute/core/crates/compute-layout-index/src/fenwick.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::layout {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

[[noreturn]] void out_of_bounds(std::uint64_t i, std::uint64_t n) {
  fatal(fmt::format("index {} out of bounds (n={})", i, n));
}

}  // namespace

void FenwickTree::add(std::uint64_t i, double delta) {
  if (i >= n_) out_of_bounds(i, n_);
  for (std::uint64_t j = i + 1; j <= n_; j += j & (~j + 1)) tree_[j] += delta;
}

double FenwickTree::prefix_sum(std::uint64_t i) const {
  if (i >= n_) out_of_bounds(i, n_);
  double s = 0.0;
  for (std::uint64_t j = i + 1; j > 0; j &= j - 1) s += tree_[j];
  return s;
}

double LayoutIndex::current_size(std::uint64_t i) const {
  auto found = overrides_.find(i);
  return found == overrides_.end() ? default_size_ : found->second;
}

double LayoutIndex::position_of(std::uint64_t i) const {
  const std::uint64_t n = count();
  if (i == 0) return 0.0;
  if (n == 0) return double(i) * default_size_;
  if (i <= n) return double(i) * default_size_ + fenwick_.prefix_sum(i - 1);
  const double end = double(n) * default_size_ + fenwick_.prefix_sum(n - 1);
  return end + double(i - n) * default_size_;
}

std::vector<double> LayoutIndex::positions_in_range(std::uint64_t start, std::uint64_t end) const {
  const std::uint64_t e = std::min(end, count());
  std::vector<double> out;
  if (e <= start) return out;
  out.reserve(e - start);
  // Each offset is its own prefix sum, so it equals position_of to the bit.
  for (std::uint64_t i = start; i < e; ++i) out.push_back(position_of(i));
  return out;
}

void LayoutIndex::set_size(std::uint64_t i, double size) {
  if (i >= count()) return;
  const bool hidden = hidden_.contains(i);
  const double old = hidden ? 0.0 : current_size(i);
  const double now = hidden ? 0.0 : size;
  if (std::fabs(size - default_size_) < epsilon) {
    overrides_.erase(i);
  } else {
    overrides_[i] = size;
  }
  const double d = now - old;
  if (std::fabs(d) > epsilon) fenwick_.add(i, d);
}

void LayoutIndex::hide_index(std::uint64_t i) {
  if (i >= count() || hidden_.contains(i)) return;
  const double s = current_size(i);
  hidden_.insert(i);
  if (std::fabs(s) > epsilon) fenwick_.add(i, -s);
}

void LayoutIndex::unhide_index(std::uint64_t i) {
  if (i >= count() || hidden_.erase(i) == 0) return;
  const double s = current_size(i);
  if (std::fabs(s) > epsilon) fenwick_.add(i, s);
}

}  // namespace zem::layout
