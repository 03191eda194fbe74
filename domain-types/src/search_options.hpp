#pragma once

// The options of the search methods, and the sort state of a filter.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/sort_fill_records.hpp"

namespace zem::domain {

struct FindInRangeOptions {
  std::string text;
  std::optional<bool> caseSensitive;
  std::optional<bool> wholeCell;
  friend bool operator==(const FindInRangeOptions&, const FindInRangeOptions&) = default;
};

struct RegexSearchOptions {
  std::vector<std::string> patterns;
  std::optional<bool> caseSensitive;
  std::optional<bool> wholeCell;
  std::optional<bool> includeFormulas;
  std::optional<std::uint32_t> startRow;
  std::optional<std::uint32_t> startCol;
  std::optional<std::uint32_t> endRow;
  std::optional<std::uint32_t> endCol;
  friend bool operator==(const RegexSearchOptions&, const RegexSearchOptions&) = default;
};

// A filter's sort shares its vocabularies with the sort requests.
using FilterSortOrder = SortDirection;
using FilterSortBy = SortBy;

struct FilterSortState {
  std::string columnCellId;
  FilterSortOrder order = FilterSortOrder::asc;
  FilterSortBy sortBy = FilterSortBy::value;
  friend bool operator==(const FilterSortState&, const FilterSortState&) = default;
};

}  // namespace zem::domain
