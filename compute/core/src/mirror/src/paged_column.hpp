#pragma once

// A dense value column: element r is the value at row r, Null where none was
// stored. Values live in pages of kPageRows rows, made only where values are
// stored (a loaded column whose rows the sheet's cells fill densely enough
// keeps them in one block), so a column costs memory in proportion to the
// values it holds, whatever their rows.
//
// Reading: `at(row)` for one position; `ColumnRuns` walks rows [begin, end) as
// a sequence of runs in row order, each either a contiguous span of values
// (at most one page long; some may be Null) or a stretch of empty rows (any
// length), so that an aggregate skips the empty stretches whole:
//
//   for (ColumnRuns runs(column, r0, r1); auto run = runs.next();) {
//     if (run->empty()) continue;
//     for (const CellValue& v : run->span()) ...  // rows run->row, run->row + 1, ...
//   }

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::core::mirror {

using value::CellValue;

// Consecutive rows of a column from `row` on: `count` values, or, when
// `values` is null, `count` rows that all read as Null.
struct ColumnRun {
  std::uint64_t row = 0;
  std::uint64_t count = 0;
  const CellValue* values = nullptr;

  bool empty() const { return values == nullptr; }
  std::span<const CellValue> span() const { return {values, values != nullptr ? std::size_t(count) : 0}; }
};

class PagedColumn {
 public:
  static constexpr std::uint32_t kPageBits = 6;
  static constexpr std::uint32_t kPageRows = 1u << kPageBits;
  using Page = std::array<CellValue, kPageRows>;

  PagedColumn() = default;
  PagedColumn(PagedColumn&&) noexcept = default;
  PagedColumn& operator=(PagedColumn&&) noexcept = default;

  // The rows the column covers (the growth rule's length); every row at or
  // past it reads as Null.
  std::uint64_t size() const { return length_; }
  // Lengthens the column; a shorter length leaves it as it is.
  void lengthen(std::uint64_t length) {
    if (length_ < length) length_ = length;
  }

  const CellValue& at(std::uint32_t row) const {
    // Pages without gaps between them are found at once.
    const std::uint32_t index = row >> kPageBits;
    const std::size_t guess = std::size_t(index) - base_;
    if (guess < pages_.size() && pages_[guess].index == index) return (*pages_[guess].page)[row & (kPageRows - 1)];
    return searched_at(row);
  }
  // The row's slot for writing, its page made when absent.
  CellValue& slot(std::uint32_t row);
  // Stores the value; Null into a row without a page makes no page.
  void set(std::uint32_t row, CellValue value);

  // Pages that hold a value.
  std::size_t page_count() const { return pages_.size(); }
  // Heap bytes the column holds: its pages and its page directory.
  std::size_t heap_bytes() const;

  // Builds a column from values stored in any row order (loading and
  // rebuilding). Rows [0, last_row] of a reserved column lie in one block, the
  // way one list would hold them; other rows get pages of their own.
  class Builder {
   public:
    // Reserves the block when it takes at most `budget` pages, and takes them
    // from it; a column reserves at most once, before its first slot.
    void reserve(std::uint32_t last_row, std::size_t& budget);
    // The row's slot, its page made when absent; `fresh` tells whether the
    // slot is handed out for the first time.
    CellValue& slot(std::uint32_t row, bool& fresh) {
      const std::uint32_t index = row >> kPageBits;
      const std::uint64_t bit = std::uint64_t(1) << (row & (kPageRows - 1));
      std::uint64_t* given;
      Page* page;
      if (index < block_given_.size()) {
        given = &block_given_[index];
        page = &block_[index];
      } else {
        Made& made = made_page(index);
        given = &made.given;
        page = made.page.get();
      }
      fresh = (*given & bit) == 0;
      *given |= bit;
      return (*page)[row & (kPageRows - 1)];
    }
    PagedColumn finish(std::uint64_t length) &&;

   private:
    static_assert(kPageRows == 64, "one word of given bits per page");
    struct Made {
      std::uint32_t index;
      std::uint64_t given;  // one bit per row of the page
      std::unique_ptr<Page[]> page;
    };
    Made& made_page(std::uint32_t index);

    std::unique_ptr<Page[]> block_;
    std::vector<std::uint64_t> block_given_;  // one word per page of the block
    std::vector<Made> made_;
    FlatMap<std::uint32_t, std::uint32_t> where_;
    std::uint32_t last_ = UINT32_MAX;  // position in made_ of the page last used
  };

 private:
  friend class ColumnRuns;
  struct Entry {
    std::uint32_t index;  // row >> kPageBits
    Page* page;
  };

  // The position of the first page whose index is at least `index`.
  std::size_t lower_page(std::uint32_t index) const;
  const CellValue& searched_at(std::uint32_t row) const;

  std::uint64_t length_ = 0;
  std::size_t allocated_pages_ = 0;
  std::uint32_t base_ = 0;  // the first page's index
  std::vector<Entry> pages_;  // ascending index
  // The pages' storage: a built column's pages lie side by side in one block,
  // in row order, so that reading it streams through memory as one list would.
  std::vector<std::unique_ptr<Page[]>> blocks_;
};

// Walks rows [begin, end) of a column as runs in row order; a null column reads
// as one empty run.
class ColumnRuns {
 public:
  ColumnRuns(const PagedColumn* column, std::uint64_t begin, std::uint64_t end);
  // The next run, none past the end.
  std::optional<ColumnRun> next() {
    if (at_ >= end_) return std::nullopt;
    constexpr std::uint32_t kBits = PagedColumn::kPageBits;
    const std::size_t pages = column_ != nullptr ? column_->pages_.size() : 0;
    ColumnRun run{at_, 0, nullptr};
    if (page_ < pages && column_->pages_[page_].index == (at_ >> kBits)) {
      const std::uint64_t page_end = (std::uint64_t(column_->pages_[page_].index) + 1) << kBits;
      run.count = std::min(end_, page_end) - at_;
      run.values = column_->pages_[page_].page->data() + (at_ & (PagedColumn::kPageRows - 1));
      ++page_;
    } else {
      const std::uint64_t next_page = page_ < pages ? std::uint64_t(column_->pages_[page_].index) << kBits : end_;
      run.count = std::min(end_, next_page) - at_;
    }
    at_ += run.count;
    return run;
  }

 private:
  const PagedColumn* column_;
  std::uint64_t at_;
  std::uint64_t end_;
  std::size_t page_ = 0;  // first page not yet passed
};

}  // namespace zem::core::mirror
