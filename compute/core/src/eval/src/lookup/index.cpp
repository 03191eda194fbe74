#include "compute/core/src/eval/src/lookup/index.hpp"

#include <algorithm>
#include <bit>

#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::eval {

namespace {

// Orders doubles as the IEEE 754 total order does (-0 before 0).
std::int64_t total_order(double x) {
  auto i = std::bit_cast<std::int64_t>(x);
  return i ^ std::int64_t(std::uint64_t(i >> 63) >> 1);
}

bool number_less(const std::pair<double, std::uint32_t>& a, double x) { return total_order(a.first) < total_order(x); }

// Code points of UTF-8 text; an ill-formed byte stands for itself.
std::vector<char32_t> code_points(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    char32_t c = len == 1 ? b : char32_t(b & (0x7F >> len));
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += std::size_t(len);
  }
  return out;
}

constexpr char32_t kAnyRun = 0xFFFFFFFF;
constexpr char32_t kAnyOne = 0xFFFFFFFE;

std::vector<char32_t> compile_pattern(std::string_view pattern) {
  std::vector<char32_t> chars = code_points(unicode::lower(pattern));
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == '*') {
      out.push_back(kAnyRun);
    } else if (c == '?') {
      out.push_back(kAnyOne);
    } else if (c == '~' && i + 1 < chars.size() && (chars[i + 1] == '*' || chars[i + 1] == '?' || chars[i + 1] == '~')) {
      out.push_back(chars[++i]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Anchored at both ends; backtracks only to the latest any-run.
bool matches(const std::vector<char32_t>& p, const std::vector<char32_t>& t) {
  std::size_t pi = 0, ti = 0, star = SIZE_MAX, resume = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] == kAnyRun) {
      star = pi++;
      resume = ti;
    } else if (pi < p.size() && (p[pi] == kAnyOne || p[pi] == t[ti])) {
      ++pi, ++ti;
    } else if (star != SIZE_MAX) {
      pi = star + 1;
      ti = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == kAnyRun) ++pi;
  return pi == p.size();
}

}  // namespace

LookupIndex LookupIndex::build(std::span<const std::pair<CellValue, std::uint32_t>> pairs) {
  LookupIndex index;
  for (const auto& [value, position] : pairs) {
    if (const double* x = value.as_number()) {
      index.numbers_.emplace_back(*x, position);
    } else if (const value::SharedText* t = value.as_text()) {
      index.by_position_.emplace_back(unicode::lower(**t), position);
    }
  }
  // Positions arrive ascending, so the first stored position of a key is its lowest.
  for (const auto& [x, position] : index.numbers_) {
    auto [entry, made] = index.first_of_number_.try_emplace(x == 0.0 ? 0.0 : x);
    if (made) entry->value = position;
  }
  for (const auto& [key, position] : index.by_position_) {
    auto [entry, made] = index.first_of_text_.try_emplace(key);
    if (made) entry->value = position;
  }
  std::ranges::stable_sort(index.numbers_, {}, [](const auto& e) { return total_order(e.first); });
  index.texts_ = index.by_position_;
  std::ranges::stable_sort(index.texts_, {}, [](const auto& e) -> const std::string& { return e.first; });
  return index;
}

LookupIndex LookupIndex::build_column(std::span<const CellValue> values, std::uint32_t first_position) {
  std::vector<std::pair<CellValue, std::uint32_t>> pairs;
  pairs.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].as_number() != nullptr || values[i].as_text() != nullptr) {
      pairs.emplace_back(values[i], first_position + std::uint32_t(i));
    }
  }
  return build(pairs);
}

std::optional<std::uint32_t> LookupIndex::find_number(double x) const {
  const auto* e = first_of_number_.find(x == 0.0 ? 0.0 : x);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

std::optional<std::uint32_t> LookupIndex::find_text(std::string_view text) const {
  const auto* e = first_of_text_.find(unicode::lower(text));
  if (e == nullptr) return std::nullopt;
  return e->value;
}

std::optional<std::uint32_t> LookupIndex::find_le_number(double x) const {
  auto it = std::partition_point(numbers_.begin(), numbers_.end(),
                                 [&](const auto& e) { return total_order(e.first) <= total_order(x); });
  if (it == numbers_.begin()) return std::nullopt;
  return std::prev(it)->second;
}

std::optional<std::uint32_t> LookupIndex::find_ge_number(double x) const {
  auto it = std::lower_bound(numbers_.begin(), numbers_.end(), x, number_less);
  if (it == numbers_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint32_t> LookupIndex::find_le_text(std::string_view text) const {
  std::string key = unicode::lower(text);
  auto it = std::partition_point(texts_.begin(), texts_.end(), [&](const auto& e) { return e.first <= key; });
  if (it == texts_.begin()) return std::nullopt;
  return std::prev(it)->second;
}

std::optional<std::uint32_t> LookupIndex::find_ge_text(std::string_view text) const {
  std::string key = unicode::lower(text);
  auto it = std::partition_point(texts_.begin(), texts_.end(), [&](const auto& e) { return e.first < key; });
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint32_t> LookupIndex::find_pattern(std::string_view pattern) const {
  std::vector<char32_t> compiled = compile_pattern(pattern);
  for (const auto& [key, position] : by_position_) {
    if (matches(compiled, code_points(key))) return position;
  }
  return std::nullopt;
}

SharedLookupIndex LookupIndexCache::column_index(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  return indexes_.find_or_make(mirror::ColumnKey{sheet, col}, [&] {
    auto index = std::make_shared<LookupIndex>();
    for_each_stored_run(mirror, sheet, col, 0, UINT32_MAX, [&](std::uint32_t first, std::span<const CellValue> run) {
      *index = LookupIndex::build_column(run, first);
    });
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
