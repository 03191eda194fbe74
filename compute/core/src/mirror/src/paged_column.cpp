#include "compute/core/src/mirror/src/paged_column.hpp"

#include <algorithm>

namespace zem::core::mirror {

namespace {

const CellValue kNull;

constexpr std::uint32_t page_of(std::uint64_t row) { return std::uint32_t(row >> PagedColumn::kPageBits); }
constexpr std::uint32_t offset_in_page(std::uint64_t row) { return std::uint32_t(row & (PagedColumn::kPageRows - 1)); }

}  // namespace

std::size_t PagedColumn::lower_page(std::uint32_t index) const {
  const std::size_t guess = std::size_t(index) - base_;
  if (guess < pages_.size() && pages_[guess].index == index) return guess;
  return std::size_t(std::lower_bound(pages_.begin(), pages_.end(), index,
                                      [](const Entry& e, std::uint32_t i) { return e.index < i; }) -
                     pages_.begin());
}

const CellValue& PagedColumn::searched_at(std::uint32_t row) const {
  const std::size_t k = lower_page(page_of(row));
  if (k == pages_.size() || pages_[k].index != page_of(row)) return kNull;
  return (*pages_[k].page)[offset_in_page(row)];
}

CellValue& PagedColumn::slot(std::uint32_t row) {
  const std::uint32_t index = page_of(row);
  const std::size_t k = lower_page(index);
  if (k == pages_.size() || pages_[k].index != index) {
    blocks_.push_back(std::make_unique<Page[]>(1));
    pages_.insert(pages_.begin() + std::ptrdiff_t(k), Entry{index, blocks_.back().get()});
    base_ = pages_.front().index;
  }
  return (*pages_[k].page)[offset_in_page(row)];
}

void PagedColumn::set(std::uint32_t row, CellValue value) {
  if (value.is_null() && at(row).is_null()) return;
  slot(row) = std::move(value);
}

std::size_t PagedColumn::heap_bytes() const {
  return pages_.size() * sizeof(Page) + pages_.capacity() * sizeof(Entry) +
         blocks_.capacity() * sizeof(std::unique_ptr<Page[]>);
}

CellValue& PagedColumn::Builder::slot(std::uint32_t row, bool& fresh) {
  const std::uint32_t index = page_of(row);
  if (last_ == UINT32_MAX || made_[last_].index != index) {
    auto [entry, added] = where_.try_emplace(index);
    if (added) {
      entry->value = std::uint32_t(made_.size());
      made_.push_back(Made{index, {}, std::make_unique<Page>()});
    }
    last_ = entry->value;
  }
  Made& page = made_[last_];
  const std::uint32_t at = offset_in_page(row);
  fresh = !page.given[at];
  page.given[at] = true;
  return (*page.page)[offset_in_page(row)];
}

PagedColumn PagedColumn::Builder::finish(std::uint64_t length) && {
  std::sort(made_.begin(), made_.end(), [](const Made& a, const Made& b) { return a.index < b.index; });
  PagedColumn column;
  column.length_ = length;
  if (made_.empty()) return column;
  auto block = std::make_unique<Page[]>(made_.size());
  column.pages_.reserve(made_.size());
  for (std::size_t k = 0; k < made_.size(); ++k) {
    block[k] = std::move(*made_[k].page);
    made_[k].page.reset();
    column.pages_.push_back(Entry{made_[k].index, &block[k]});
  }
  column.base_ = made_.front().index;
  column.blocks_.push_back(std::move(block));
  return column;
}

ColumnRuns::ColumnRuns(const PagedColumn* column, std::uint64_t begin, std::uint64_t end)
    : column_(column), at_(begin), end_(end) {
  if (column_ != nullptr && begin < end) page_ = column_->lower_page(page_of(begin));
}

}  // namespace zem::core::mirror
