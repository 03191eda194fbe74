#include "compute/core/src/eval/src/lookup/index.hpp"

#include <algorithm>
#include <bit>

#include "compute/core/crates/compute-stats/src/value_keys.hpp"
#include "compute/core/crates/compute-stats/src/wildcard.hpp"
#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::eval {

namespace {

// Numbers order as the IEEE 754 total order does (-0 before 0).
using stats::total_order_key;

bool number_less(const std::pair<double, std::uint32_t>& a, double x) { return total_order_key(a.first) < total_order_key(x); }

}  // namespace

void LookupIndex::add(const CellValue& value, std::uint32_t position) {
  if (const double* x = value.as_number()) {
    numbers_.emplace_back(*x, position);
  } else if (const value::SharedText* t = value.as_text()) {
    texts_.emplace_back(unicode::lower(**t), position);
  }
}

void LookupIndex::finish() {
  // Positions arrive ascending, so the first stored position of a key is its lowest.
  first_of_number_.reserve(numbers_.size());
  for (const auto& [x, position] : numbers_) {
    auto [entry, made] = first_of_number_.try_emplace(x == 0.0 ? 0.0 : x);
    if (made) entry->value = position;
  }
  first_of_text_.reserve(texts_.size());
  for (const auto& [key, position] : texts_) {
    auto [entry, made] = first_of_text_.try_emplace(key);
    if (made) entry->value = position;
  }
}

std::shared_ptr<const LookupIndex> LookupIndex::build(std::span<const std::pair<CellValue, std::uint32_t>> pairs) {
  auto index = std::make_shared<LookupIndex>();
  for (const auto& [value, position] : pairs) index->add(value, position);
  index->finish();
  return index;
}

void LookupIndex::sort_once() const {
  std::call_once(sorted_once_, [this] {
    numbers_sorted_ = numbers_;
    std::ranges::stable_sort(numbers_sorted_, {}, [](const auto& e) { return total_order_key(e.first); });
    texts_sorted_.resize(texts_.size());
    for (std::uint32_t i = 0; i < texts_.size(); ++i) texts_sorted_[i] = i;
    std::ranges::stable_sort(texts_sorted_, {}, [this](std::uint32_t i) -> const std::string& { return texts_[i].first; });
  });
}

std::optional<std::uint32_t> LookupIndex::find_number(double x) const {
  const auto* e = first_of_number_.find(x == 0.0 ? 0.0 : x);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

std::optional<std::uint32_t> LookupIndex::find_text(std::string_view text) const {
  // Text already in lower case probes as it is.
  bool lower = std::ranges::none_of(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c & 0x80) != 0; });
  std::string folded = lower ? std::string() : unicode::lower(text);
  const auto* e = first_of_text_.find(lower ? text : std::string_view(folded));
  if (e == nullptr) return std::nullopt;
  return e->value;
}

std::optional<std::uint32_t> LookupIndex::find_le_number(double x) const {
  sort_once();
  auto it = std::partition_point(numbers_sorted_.begin(), numbers_sorted_.end(),
                                 [&](const auto& e) { return total_order_key(e.first) <= total_order_key(x); });
  if (it == numbers_sorted_.begin()) return std::nullopt;
  return std::prev(it)->second;
}

std::optional<std::uint32_t> LookupIndex::find_ge_number(double x) const {
  sort_once();
  auto it = std::lower_bound(numbers_sorted_.begin(), numbers_sorted_.end(), x, number_less);
  if (it == numbers_sorted_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint32_t> LookupIndex::find_le_text(std::string_view text) const {
  sort_once();
  std::string key = unicode::lower(text);
  auto it = std::partition_point(texts_sorted_.begin(), texts_sorted_.end(),
                                 [&](std::uint32_t i) { return texts_[i].first <= key; });
  if (it == texts_sorted_.begin()) return std::nullopt;
  return texts_[*std::prev(it)].second;
}

std::optional<std::uint32_t> LookupIndex::find_ge_text(std::string_view text) const {
  sort_once();
  std::string key = unicode::lower(text);
  auto it = std::partition_point(texts_sorted_.begin(), texts_sorted_.end(),
                                 [&](std::uint32_t i) { return texts_[i].first < key; });
  if (it == texts_sorted_.end()) return std::nullopt;
  return texts_[*it].second;
}

std::optional<std::uint32_t> LookupIndex::find_pattern(std::string_view pattern) const {
  stats::CompiledWildcard compiled(unicode::code_points(unicode::lower(pattern)));
  auto same = [](char32_t c) { return c; };
  for (const auto& [key, position] : texts_) {
    if (compiled.matches(std::u32string_view(unicode::code_points(key)), same)) return position;
  }
  return std::nullopt;
}

SharedLookupIndex LookupIndexCache::column_index(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  return indexes_.find_or_make(mirror::ColumnKey{sheet, col}, [&] {
    auto index = std::make_shared<LookupIndex>();
    for_each_stored_run(mirror, sheet, col, 0, UINT32_MAX, [&](std::uint32_t first, std::span<const CellValue> run) {
      for (std::size_t i = 0; i < run.size(); ++i) index->add(run[i], first + std::uint32_t(i));
    });
    index->finish();
    return SharedLookupIndex(std::move(index));
  });
}

void LookupIndexCache::remove(SheetId sheet, std::uint32_t col) { indexes_.erase(mirror::ColumnKey{sheet, col}); }

namespace {

SharedLookupIndex index_for(const mirror::DocMirror& mirror, LookupIndexCache* cache, SheetId sheet,
                            std::uint32_t col) {
  if (cache == nullptr || !has_stored_column(mirror, sheet, col)) return nullptr;
  return cache->column_index(mirror, sheet, col);
}

LookupAnswer answer(std::optional<std::uint32_t> row) {
  if (!row) return {LookupOutcome::NotFound, 0};
  return {LookupOutcome::Found, *row};
}

}  // namespace

LookupAnswer lookup_index_find(const mirror::DocMirror& mirror, LookupIndexCache* cache, SheetId sheet,
                               std::uint32_t col, const CellValue& sought, int mode) {
  const double* x = sought.as_number();
  const value::SharedText* t = sought.as_text();
  if ((x == nullptr && t == nullptr) || mode < -1 || mode > 1) return {};
  SharedLookupIndex index = index_for(mirror, cache, sheet, col);
  if (index == nullptr) return {};
  if (x != nullptr) {
    if (mode == 0) return answer(index->find_number(*x));
    return answer(mode == 1 ? index->find_le_number(*x) : index->find_ge_number(*x));
  }
  if (mode == 0) return answer(index->find_text(**t));
  return answer(mode == 1 ? index->find_le_text(**t) : index->find_ge_text(**t));
}

LookupAnswer find_wildcard_in_column(const mirror::DocMirror& mirror, LookupIndexCache* cache, SheetId sheet,
                                     std::uint32_t col, std::string_view pattern) {
  SharedLookupIndex index = index_for(mirror, cache, sheet, col);
  if (index == nullptr) return {};
  return answer(index->find_pattern(pattern));
}

}  // namespace zem::core::eval
