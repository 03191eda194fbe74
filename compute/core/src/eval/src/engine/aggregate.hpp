#pragma once

// SUM, AVERAGE, COUNT, COUNTA, COUNTBLANK, MIN and MAX over argument
// expressions, with fast paths for a single range, and the value operations
// the logical built-ins share.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

enum class AggregateKind : std::uint8_t { Sum, Average, Count, CountA, CountBlank, Min, Max };

// A value and whether it came from an argument that is not a reference.
struct AggregateItem {
  CellValue value;
  bool direct = false;
};

// Compensated summation in eight lanes taken in turn, so that long sums
// neither lose precision nor wait on one chain of additions; the lanes are
// combined in order, so the same numbers in the same order give the same sum.
class CompensatedSum {
 public:
  void add(double x) {
    Lane& l = lanes_[count_++ & 7];
    double y = x - l.c;
    double t = l.sum + y;
    l.c = (t - l.sum) - y;
    l.sum = t;
  }
  // Adds the numbers among `n` values, NaN standing for no number; returns
  // how many there were. Lanes are taken by position here.
  std::uint64_t add_numbers(const double* values, std::size_t n);
  double value() const;
  std::uint64_t count() const { return count_; }

 private:
  struct Lane {
    double sum = 0.0;
    double c = 0.0;
  };
  Lane lanes_[8];
  std::uint64_t count_ = 0;
};

ValueResult aggregate_builtin(EvalContext& ctx, std::span<const parser::NodePtr> args, AggregateKind kind);
CellValue reduce(AggregateKind kind, std::span<const AggregateItem> items);

// Every argument's value, arrays flattened one level, nothing filtered.
std::expected<std::vector<CellValue>, ComputeError> collect_arg_values(EvalContext& ctx,
                                                                      std::span<const parser::NodePtr> args);

// NOT of a value that is not an error; arrays element by element.
CellValue logical_not_value(const CellValue& value);
// IFERROR and IFNA over an array: failing elements replaced by the fallback.
CellValue replace_error_elements(const CellValue& array, const CellValue& fallback);
CellValue replace_na_elements(const CellValue& array, const CellValue& fallback);

}  // namespace zem::core::eval
