// Higher moments, the maximum counting texts and booleans, and sums over
// element pairs of two arrays.

#include <algorithm>
#include <cmath>
#include <limits>

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/compute-functions/src/helpers/values.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

struct Moments {
  double mean = 0;
  double squares = 0;  // sum of squared deviations
};

Moments moments(const std::vector<double>& xs) {
  Moments m;
  double sum = 0;
  for (double x : xs) sum += x;
  m.mean = sum / double(xs.size());
  for (double x : xs) m.squares += (x - m.mean) * (x - m.mean);
  return m;
}

// The numbers of the arguments; an error among them ends with its kind alone.
std::expected<std::vector<double>, CellValue> numbers_of(Args args) {
  auto xs = collect_numbers(flatten_values(args));
  if (!xs) return std::unexpected(CellValue::error(xs.error()));
  return std::move(*xs);
}

double standardised_power_sum(const std::vector<double>& xs, double mean, double sd, int power) {
  double sum = 0;
  for (double x : xs) sum += std::pow((x - mean) / sd, power);
  return sum;
}

CellValue kurt(Args args) {
  auto xs = numbers_of(args);
  if (!xs) return xs.error();
  const double n = double(xs->size());
  if (xs->size() < 4) return error_message(CellErrorKind::Div0, "KURT: need at least 4 data points, got {}", xs->size());
  const Moments m = moments(*xs);
  const double s = std::sqrt(m.squares / (n - 1));
  if (s < 1e-15) return error_message(CellErrorKind::Div0, "KURT: standard deviation is zero (all values identical)");
  const double fourth = standardised_power_sum(*xs, m.mean, s, 4);
  return finish_number(fourth * n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) -
                       3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3)));
}

CellValue skew(Args args) {
  auto xs = numbers_of(args);
  if (!xs) return xs.error();
  const double n = double(xs->size());
  if (xs->size() < 3) return error_message(CellErrorKind::Div0, "SKEW: need at least 3 data points, got {}", xs->size());
  const Moments m = moments(*xs);
  const double s = std::sqrt(m.squares / (n - 1));
  if (s < 1e-15) return error_message(CellErrorKind::Div0, "SKEW: standard deviation is zero (all values identical)");
  return finish_number(standardised_power_sum(*xs, m.mean, s, 3) * n / ((n - 1) * (n - 2)));
}

CellValue skew_p(Args args) {
  auto xs = numbers_of(args);
  if (!xs) return xs.error();
  if (xs->empty()) return error_message(CellErrorKind::Div0, "SKEW.P: need at least 1 data point");
  const double n = double(xs->size());
  const Moments m = moments(*xs);
  const double sigma = std::sqrt(m.squares / n);
  if (sigma < 1e-15) {
    if (xs->size() == 1) return error_message(CellErrorKind::Div0, "SKEW.P: need at least 2 data points");
    return CellValue::number(0);
  }
  return finish_number(standardised_power_sum(*xs, m.mean, sigma, 3) / n);
}

CellValue maxa(Args args) {
  auto xs = collect_numbers_coercing_text(flatten_values(args));
  if (!xs) return CellValue::error(xs.error());
  if (xs->empty()) return CellValue::number(0);
  double best = -std::numeric_limits<double>::infinity();
  for (double x : *xs) {
    if (x > best) best = x;
  }
  return finish_number(best);
}

// An element of a paired sum: Empty 0, booleans 1 and 0, readable texts; an
// error ends the sum with its kind alone.
std::expected<double, CellValue> pair_element(const CellValue& v) {
  auto x = value::to_number(v);
  if (!x) return std::unexpected(CellValue::error(x.error()));
  return *x;
}

template <class Term>
CellValue paired_sum(Args args, std::string_view name, Term term) {
  if (args[0].as_error()) return args[0];
  if (args[1].as_error()) return args[1];
  const auto xs = array_element_refs(args[0]);
  const auto ys = array_element_refs(args[1]);
  if (xs.size() != ys.size()) {
    return error_message(CellErrorKind::Value, "{}: arrays must be same size, got {} and {}", name, xs.size(),
                         ys.size());
  }
  double sum = 0;
  double compensation = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    auto x = pair_element(xs[i]);
    if (!x) return x.error();
    auto y = pair_element(ys[i]);
    if (!y) return y.error();
    const double adjusted = term(*x, *y) - compensation;
    const double next = sum + adjusted;
    compensation = (next - sum) - adjusted;
    sum = next;
  }
  return finish_number(sum);
}

CellValue sumxmy2(Args args) {
  return paired_sum(args, "SUMXMY2", [](double x, double y) { return (x - y) * (x - y); });
}
CellValue sumx2my2(Args args) {
  return paired_sum(args, "SUMX2MY2", [](double x, double y) { return x * x - y * y; });
}
CellValue sumx2py2(Args args) {
  return paired_sum(args, "SUMX2PY2", [](double x, double y) { return x * x + y * y; });
}

constexpr FunctionBody kBodies[] = {
    {"KURT", kurt},         {"SKEW", skew},         {"SKEW.P", skew_p},     {"MAXA", maxa},
    {"SUMXMY2", sumxmy2}, {"SUMX2MY2", sumx2my2}, {"SUMX2PY2", sumx2py2},
};

}  // namespace

std::span<const FunctionBody> moment_bodies() { return kBodies; }

}  // namespace zem::fn
