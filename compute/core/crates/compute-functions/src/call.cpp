#include "compute/core/crates/compute-functions/src/call.hpp"

#include <vector>

#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;
using value::SharedArray;

namespace {

// An error in a range or single-valued position of a criteria function is the
// call's result; a criterion may itself be an error to match.
std::optional<CellValue> criteria_range_error(const CriteriaFunction& f, Args args) {
  for (std::uint32_t p = 0; p < args.size(); ++p) {
    const value::ErrorValue* e = args[p].as_error();
    if (e == nullptr) continue;
    const std::optional<CriteriaArgKind> kind = f.signature().kind_at(p);
    if (!kind || *kind != CriteriaArgKind::Criteria) return CellValue::error(e->kind);
  }
  return std::nullopt;
}

CellValue call_direct(const RegisteredFunction& entry, Args args) {
  if (const CriteriaFunction* f = entry.criteria()) {
    if (std::optional<CellValue> e = criteria_range_error(*f, args)) return std::move(*e);
  }
  return entry.evaluate(args);
}

// One lifted position: the function over each element, in the argument's shape.
CellValue lift_one(const RegisteredFunction& entry, Args args, std::size_t p) {
  const value::CellArray& array = **args[p].as_array();
  std::vector<CellValue> call_args(args.begin(), args.end());
  std::vector<CellValue> results;
  results.reserve(array.data().size());
  for (const CellValue& element : array.data()) {
    call_args[p] = element;
    results.push_back(call_registered_function(entry, call_args));
  }
  if (results.empty()) return CellValue::array({}, 0);
  return CellValue::array(std::move(results), array.cols());
}

// Several lifted positions broadcast against each other.
CellValue broadcast(const RegisteredFunction& entry, Args args, std::span<const std::size_t> lifted) {
  std::size_t rows = 1;
  std::size_t cols = 1;
  for (std::size_t p : lifted) {
    const value::CellArray& a = **args[p].as_array();
    const std::size_t c = a.cols();
    if (c == 0) continue;
    const std::size_t r = a.data().size() / c;
    if (r >= 2) {
      if (rows == 1) rows = r;
      else if (rows != r) return CellValue::error(CellErrorKind::Value);
    }
    if (c != 1) {
      if (cols == 1) cols = c;
      else if (cols != c) return CellValue::error(CellErrorKind::Value);
    }
  }
  std::vector<CellValue> call_args(args.begin(), args.end());
  std::vector<CellValue> results;
  results.reserve(rows * cols);
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < cols; ++j) {
      for (std::size_t p : lifted) {
        const value::CellArray& a = **args[p].as_array();
        const std::size_t c = a.cols();
        const std::size_t r = c == 0 ? 0 : a.data().size() / c;
        const std::size_t ii = r == 1 ? 0 : i;
        const std::size_t jj = c == 1 ? 0 : j;
        const bool inside = jj < c && ii < r && ii * c + jj < a.data().size();
        call_args[p] = inside ? a.data()[ii * c + jj] : CellValue::error(CellErrorKind::Na);
      }
      results.push_back(call_direct(entry, call_args));
    }
  }
  return CellValue::array(std::move(results), cols);
}

}  // namespace

std::optional<CellValue> check_arg_count(const RegisteredFunction& entry, std::string_view name,
                                         std::size_t count) {
  if (count < entry.min_args()) {
    return error_message(CellErrorKind::Value, "{} requires at least {} argument(s), got {}", name,
                         entry.min_args(), count);
  }
  if (std::optional<std::uint32_t> max = entry.max_args(); max && count > *max) {
    return error_message(CellErrorKind::Value, "{} accepts at most {} argument(s), got {}", name, *max, count);
  }
  return std::nullopt;
}

CellValue call_function_by_name(std::string_view name, Args args) {
  const RegisteredFunction* entry = lookup_function(name);
  if (entry == nullptr) return error_message(CellErrorKind::Name, "Unknown function '{}'", name);
  if (std::optional<CellValue> e = check_arg_count(*entry, name, args.size())) return std::move(*e);
  return call_registered_function(*entry, args);
}

CellValue call_registered_function(const RegisteredFunction& entry, Args args) {
  if (entry.returns_array() || args.empty()) return call_direct(entry, args);
  std::vector<std::size_t> lifted;
  for (std::size_t p = 0; p < args.size(); ++p) {
    if (args[p].as_array() != nullptr && entry.takes_single_value(std::uint32_t(p))) lifted.push_back(p);
  }
  if (lifted.empty()) return call_direct(entry, args);
  if (lifted.size() == 1) return lift_one(entry, args, lifted.front());
  return broadcast(entry, args, lifted);
}

}  // namespace zem::fn
