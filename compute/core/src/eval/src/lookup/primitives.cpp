#include "compute/core/src/eval/src/lookup/primitives.hpp"

#include <algorithm>
#include <vector>

#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/display.hpp"

namespace zem::core::eval {

using value::CellErrorKind;
using value::CellValue;

namespace {

bool comparable(const CellValue& key, const CellValue& v) { return value::compare_same_kind(key, v).has_value(); }

int order(const CellValue& a, const CellValue& b) { return *value::compare_same_kind(a, b); }

// Bisection over `n` elements reached through `at`, as the search fixes it.
template <class At>
std::optional<std::size_t> bisect(const CellValue& key, std::size_t n, At at, bool ascending) {
  if (n == 0) return std::nullopt;
  std::size_t size = n, base = 0;
  while (size > 1) {
    std::size_t half = size / 2;
    int c = order(at(base + half), key);
    if (ascending ? c <= 0 : c >= 0) base += half;
    size -= half;
  }
  int c = order(at(base), key);
  if (ascending ? c <= 0 : c >= 0) return base;
  if (base == 0) return std::nullopt;
  return base - 1;
}

}  // namespace

std::optional<std::size_t> approximate_search(const CellValue& key, std::span<const CellValue> list, bool ascending) {
  if (list.empty()) return std::nullopt;
  bool all = std::ranges::all_of(list, [&](const CellValue& v) { return comparable(key, v); });
  if (all) return bisect(key, list.size(), [&](std::size_t i) -> const CellValue& { return list[i]; }, ascending);
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (comparable(key, list[i])) kept.push_back(i);
  }
  std::optional<std::size_t> at =
      bisect(key, kept.size(), [&](std::size_t i) -> const CellValue& { return list[kept[i]]; }, ascending);
  if (!at) return std::nullopt;
  return kept[*at];
}

CellValue match_in_values(const CellValue& key, std::span<const CellValue> list, int match_type) {
  auto position = [](std::size_t i) { return CellValue::number(double(i + 1)); };
  const CellValue not_found = CellValue::error(CellErrorKind::Na);
  if (match_type == 1) {
    std::optional<std::size_t> at = approximate_search(key, list, true);
    return at ? position(*at) : not_found;
  }
  if (match_type == -1) {
    std::optional<std::size_t> at = approximate_search(key, list, false);
    if (!at) return not_found;
    std::size_t first = *at;
    while (first > 0 && comparable(list[*at], list[first - 1]) && order(list[first - 1], list[*at]) == 0) --first;
    return position(first);
  }
  if (match_type != 0) return CellValue::error(CellErrorKind::Value);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (key.is_null() ? list[i].is_null() : (!list[i].is_null() && value::compare_values(key, list[i]) == 0)) {
      return position(i);
    }
  }
  return not_found;
}

CellValue lookup_in_table(const CellValue& key, const value::CellArray& table, std::size_t column_offset, bool exact) {
  const std::size_t rows = table.rows(), cols = table.cols();
  if (rows == 0 || cols == 0) return CellValue::error(CellErrorKind::Na);
  auto first = [&](std::size_t r) -> const CellValue& { return table.data()[r * cols]; };
  std::optional<std::size_t> found;
  if (exact && value::has_wildcards(key) && !(**key.as_text()).empty()) {
    fn::WildcardPattern pattern(**key.as_text());
    for (std::size_t r = 0; r < rows && !found; ++r) {
      const CellValue& v = first(r);
      if (v.as_error() != nullptr || v.as_array() != nullptr) continue;
      std::expected<std::string, CellErrorKind> text = value::to_text(v);
      if (text && fn::wildcard_matches(pattern, *text)) found = r;
    }
  } else if (exact) {
    for (std::size_t r = 0; r < rows && !found; ++r) {
      const CellValue& v = first(r);
      if (key.is_null() ? v.is_null() : (!v.is_null() && value::compare_values(key, v) == 0)) found = r;
    }
  } else {
    std::vector<CellValue> column;
    column.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r) column.push_back(first(r));
    found = approximate_search(key, column, true);
  }
  if (!found) return CellValue::error(CellErrorKind::Na);
  if (column_offset >= cols) return CellValue::error(CellErrorKind::Ref);
  return table.data()[*found * cols + column_offset];
}

}  // namespace zem::core::eval
