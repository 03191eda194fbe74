#include "compute/core/src/mirror/src/paged_column.hpp"

#include <algorithm>

namespace zem::core::mirror {

namespace {

const CellValue kNull;

constexpr std::uint32_t page_of(std::uint64_t row) { return std::uint32_t(row >> PagedColumn::kPageBits); }
constexpr std::uint32_t offset_in_page(std::uint64_t row) { return std::uint32_t(row & (PagedColumn::kPageRows - 1)); }
constexpr std::uint64_t first_row_of(std::uint32_t page) { return std::uint64_t(page) << PagedColumn::kPageBits; }

}  // namespace

std::size_t PagedColumn::lower_page(std::uint32_t index) const {
  // A column without gaps between its pages is found at once.
  if (!index_.empty() && index >= index_.front()) {
    const std::size_t guess = index - index_.front();
    if (guess < index_.size() && index_[guess] == index) return guess;
  }
  return std::size_t(std::lower_bound(index_.begin(), index_.end(), index) - index_.begin());
}

const CellValue& PagedColumn::at(std::uint32_t row) const {
  const std::uint32_t index = page_of(row);
  const std::size_t k = lower_page(index);
  if (k == index_.size() || index_[k] != index) return kNull;
  return (*pages_[k])[offset_in_page(row)];
}

CellValue& PagedColumn::slot(std::uint32_t row) {
  const std::uint32_t index = page_of(row);
  const std::size_t k = lower_page(index);
  if (k == index_.size() || index_[k] != index) {
    index_.insert(index_.begin() + std::ptrdiff_t(k), index);
    pages_.insert(pages_.begin() + std::ptrdiff_t(k), std::make_unique<Page>());
  }
  return (*pages_[k])[offset_in_page(row)];
}

void PagedColumn::set(std::uint32_t row, CellValue value) {
  if (value.is_null() && at(row).is_null()) return;
  slot(row) = std::move(value);
}

std::size_t PagedColumn::heap_bytes() const {
  return pages_.size() * sizeof(Page) + index_.capacity() * sizeof(std::uint32_t) +
         pages_.capacity() * sizeof(std::unique_ptr<Page>);
}

CellValue& PagedColumn::Builder::slot(std::uint32_t row, bool& fresh) {
  const std::uint32_t index = page_of(row);
  if (last_ == UINT32_MAX || made_[last_].index != index) {
    auto [entry, added] = where_.try_emplace(index);
    if (added) {
      entry->value = std::uint32_t(made_.size());
      made_.push_back(Made{index, 0, std::make_unique<Page>()});
    }
    last_ = entry->value;
  }
  Made& page = made_[last_];
  const std::uint64_t bit = std::uint64_t(1) << offset_in_page(row);
  fresh = (page.given & bit) == 0;
  page.given |= bit;
  return (*page.page)[offset_in_page(row)];
}

PagedColumn PagedColumn::Builder::finish(std::uint64_t length) && {
  std::sort(made_.begin(), made_.end(), [](const Made& a, const Made& b) { return a.index < b.index; });
  PagedColumn column;
  column.length_ = length;
  column.index_.reserve(made_.size());
  column.pages_.reserve(made_.size());
  for (Made& m : made_) {
    column.index_.push_back(m.index);
    column.pages_.push_back(std::move(m.page));
  }
  return column;
}

ColumnRuns::ColumnRuns(const PagedColumn* column, std::uint64_t begin, std::uint64_t end)
    : column_(column), at_(begin), end_(end) {
  if (column_ != nullptr && begin < end) page_ = column_->lower_page(page_of(begin));
}

std::optional<ColumnRun> ColumnRuns::next() {
  if (at_ >= end_) return std::nullopt;
  const std::size_t pages = column_ != nullptr ? column_->index_.size() : 0;
  ColumnRun run{at_, 0, nullptr};
  if (page_ < pages && column_->index_[page_] == page_of(at_)) {
    const std::uint64_t page_end = first_row_of(column_->index_[page_]) + PagedColumn::kPageRows;
    run.count = std::min(end_, page_end) - at_;
    run.values = column_->pages_[page_]->data() + offset_in_page(at_);
    ++page_;
  } else {
    const std::uint64_t next_page = page_ < pages ? first_row_of(column_->index_[page_]) : end_;
    run.count = std::min(end_, next_page) - at_;
  }
  at_ += run.count;
  return run;
}

}  // namespace zem::core::mirror
