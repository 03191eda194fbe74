#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::cf {

// Number keys: -0 and +0 are one key, every NaN is one key.
struct CfNumberKeyHash {
  std::size_t operator()(double x) const noexcept;
};
struct CfNumberKeyEqual {
  bool operator()(double a, double b) const noexcept { return a == b || (a != a && b != b); }
};
using CfNumberCounts = std::unordered_map<double, std::uint32_t, CfNumberKeyHash, CfNumberKeyEqual>;

// Statistics of one rule's ranges, gathered once per evaluation by the
// scheduler and read by the rule tests that compare a cell with its range.
struct CfRangeStats {
  std::vector<double> sorted_numbers;  // ascending; number cells only
  std::uint64_t count = 0;
  double sum = 0;
  double mean = 0;
  double std_dev = 0;  // sample deviation; 0 for fewer than two numbers
  double min = 0;
  double max = 0;
  CfNumberCounts number_counts;
  CfNumberCounts numeric_text_counts;
  std::unordered_map<std::string, std::uint32_t> text_counts;  // keyed by case-folded text
  std::uint32_t true_count = 0;
  std::uint32_t false_count = 0;
};

}  // namespace zem::cf
