#pragma once

// An index over one line of cells (a column by rows, or a row by columns)
// answering exact, nearest and wildcard lookups without scanning the line,
// and the cache that shares column indexes between the evaluations of a
// recalculation pass.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/src/eval/src/context/traits.hpp"
#include "platform/base/src/sharded_map.hpp"

namespace zem::core::eval {

// Numbers and texts of the line (texts lower-cased by the full Unicode
// mapping) with their positions; other values are not entered. Exact queries
// probe hash maps; the sorted orders the nearest queries bisect are made on
// the first such query, once, whichever thread asks.
class LookupIndex {
 public:
  LookupIndex() = default;
  LookupIndex(const LookupIndex&) = delete;
  LookupIndex& operator=(const LookupIndex&) = delete;

  // Entries in ascending position order, then finish().
  void add(const CellValue& value, std::uint32_t position);
  void finish();
  static std::shared_ptr<const LookupIndex> build(std::span<const std::pair<CellValue, std::uint32_t>> pairs);

  // The lowest position holding exactly the key; 0 and -0 are one key.
  std::optional<std::uint32_t> find_number(double x) const;
  std::optional<std::uint32_t> find_text(std::string_view text) const;
  // The last entry not above the key (the highest position among equals).
  std::optional<std::uint32_t> find_le_number(double x) const;
  std::optional<std::uint32_t> find_le_text(std::string_view text) const;
  // The first entry not below the key (the lowest position among equals).
  std::optional<std::uint32_t> find_ge_number(double x) const;
  std::optional<std::uint32_t> find_ge_text(std::string_view text) const;
  // The first position, in position order, whose text matches the pattern
  // ("*" any run, "?" one character, "~" escaping), letter case ignored.
  std::optional<std::uint32_t> find_pattern(std::string_view pattern) const;

 private:
  void sort_once() const;

  std::vector<std::pair<double, std::uint32_t>> numbers_;      // by position until sorted
  std::vector<std::pair<std::string, std::uint32_t>> texts_;   // by position
  FlatMap<double, std::uint32_t> first_of_number_;
  FlatMap<std::string_view, std::uint32_t> first_of_text_;  // views of texts_
  mutable std::once_flag sorted_once_;
  mutable std::vector<std::pair<double, std::uint32_t>> numbers_sorted_;  // by total order, then position
  mutable std::vector<std::uint32_t> texts_sorted_;                       // indexes of texts_ by bytes, then position
};

using SharedLookupIndex = std::shared_ptr<const LookupIndex>;

// Column indexes of one recalculation pass, built on first use. Removing a
// column after a level writes it makes the next lookup build afresh.
class LookupIndexCache {
 public:
  SharedLookupIndex column_index(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col);
  void remove(SheetId sheet, std::uint32_t col);

 private:
  ShardedMap<mirror::ColumnKey, SharedLookupIndex, FlatHash<mirror::ColumnKey>> indexes_;
};

enum class LookupOutcome : std::uint8_t { Undecided, NotFound, Found };
struct LookupAnswer {
  LookupOutcome outcome = LookupOutcome::Undecided;
  std::uint32_t row = 0;
  friend bool operator==(const LookupAnswer&, const LookupAnswer&) = default;
};

// Mode 0 exact, 1 the largest entry not above, -1 the smallest not below.
// Undecided without a cache, without stored values for the column, for
// another mode, or for a value that is neither a number nor a text.
LookupAnswer lookup_index_find(const mirror::DocMirror& mirror, LookupIndexCache* cache, SheetId sheet,
                               std::uint32_t col, const CellValue& sought, int mode);
LookupAnswer find_wildcard_in_column(const mirror::DocMirror& mirror, LookupIndexCache* cache, SheetId sheet,
                                     std::uint32_t col, std::string_view pattern);

}  // namespace zem::core::eval
