#include "compute/core/src/scheduler/src/cf_stats.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <cctype>
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::scheduler {

std::optional<double> numeric_text(std::string_view text) {
  if (text.find_first_of("eE") != std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  double x = 0;
  if (lower == "inf" || lower == "infinity") {
    x = std::numeric_limits<double>::infinity();
  } else if (lower == "nan") {
    x = std::numeric_limits<double>::quiet_NaN();
  } else {
    const bool digits_only = std::ranges::all_of(lower, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!digits_only || std::ranges::count(lower, '.') > 1 || std::ranges::count(lower, '.') == long(lower.size())) {
      return std::nullopt;
    }
    const auto [end, error] = std::from_chars(lower.data(), lower.data() + lower.size(), x);
    if (error != std::errc() || end != lower.data() + lower.size()) return std::nullopt;
  }
  return negative ? -x : x;
}

cf::CfRangeStats compute_cf_stats(std::span<const value::CellValue> values) {
  cf::CfRangeStats stats;
  for (const value::CellValue& v : values) {
    if (const double* x = v.as_number()) {
      stats.sorted_numbers.push_back(*x);
      ++stats.number_counts[*x == 0 ? 0.0 : *x];
    } else if (const auto* text = v.as_text()) {
      ++stats.text_counts[unicode::upper(**text)];
    } else if (const bool* b = v.as_boolean()) {
      ++(*b ? stats.true_count : stats.false_count);
    }
  }
  for (const auto& [text, count] : stats.text_counts) {
    if (std::optional<double> x = numeric_text(text)) stats.numeric_text_counts[*x] += count;
  }
  std::vector<double>& numbers = stats.sorted_numbers;
  std::ranges::sort(numbers);
  stats.count = numbers.size();
  if (numbers.empty()) return stats;
  stats.min = numbers.front();
  stats.max = numbers.back();
  for (double x : numbers) stats.sum += x;
  stats.mean = stats.sum / double(numbers.size());
  if (numbers.size() > 1) {
    double squares = 0;
    for (double x : numbers) squares += (x - stats.mean) * (x - stats.mean);
    stats.std_dev = std::sqrt(squares / double(numbers.size() - 1));
  }
  return stats;
}

}  // namespace zem::core::scheduler
