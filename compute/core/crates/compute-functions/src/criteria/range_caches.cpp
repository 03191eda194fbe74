#include "compute/core/crates/compute-functions/src/criteria/range_caches.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

namespace {

constexpr std::uint64_t kVerifySeed = 0x9e3779b97f4a7c15ull;

struct PairKey {
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const noexcept { return hash_words({k.a, k.b, k.c, k.d}); }
};

struct Bucket {
  bool error = false;
  CellErrorKind kind = CellErrorKind::Na;
  CompensatedSum sum;
  std::uint64_t count = 0;
};
using SumMap = std::unordered_map<MatchKey, Bucket>;
using CountMap = std::unordered_map<MatchKey, std::uint64_t>;

struct SumEntry {
  std::uint64_t range_check = 0, sum_check = 0;
  SumMap map;
};
struct CountEntry {
  std::uint64_t range_check = 0;
  CountMap map;
};
struct SortedEntry {
  std::vector<double> input;
  SharedNumbers sorted;
};

struct SumTable : std::unordered_map<PairKey, SumEntry, PairKeyHash> {};
struct CountTable : std::unordered_map<PairKey, CountEntry, PairKeyHash> {};
struct SortedTable : std::unordered_map<PairKey, SortedEntry, PairKeyHash> {};

bool is_empty_text_key(const MatchKey& k) {
  const std::string* s = std::get_if<std::string>(&k.v);
  return s != nullptr && s->empty();
}

const MatchKey kEmptyKey{MatchKey::Empty{}};

}  // namespace

std::uint64_t content_fingerprint(std::span<const CellValue> values, std::uint64_t seed) {
  WordHasher h;
  h.add(seed);
  for (const CellValue& v : values) {
    h.add(std::uint64_t(v.kind()));
    if (const double* x = v.as_number()) {
      h.add(std::bit_cast<std::uint64_t>(*x));
    } else if (const auto* t = v.as_text()) {
      h.add(hash_bytes(**t));
    } else if (const bool* b = v.as_boolean()) {
      h.add(*b);
    } else if (const auto* e = v.as_error()) {
      h.add(std::uint64_t(e->kind));
    } else if (const auto* a = v.as_array()) {
      h.add((*a)->data().size());
    }
  }
  return h.finish();
}

std::expected<SharedNumbers, CellErrorKind> sorted_values_cached(std::span<const CellValue> values) {
  std::vector<double> numbers;
  for (const CellValue& v : values) {
    if (const double* x = v.as_number()) numbers.push_back(*x);
    if (const auto* e = v.as_error()) return std::unexpected(e->kind);
  }
  WordHasher h;
  for (double x : numbers) h.add(std::bit_cast<std::uint64_t>(x));
  const PairKey key{h.finish(), numbers.size()};
  SortedTable& table = thread_table<SortedTable>();
  if (auto it = table.find(key); it != table.end() && it->second.input == numbers &&
                                 std::ranges::none_of(numbers, [](double x) { return x != x; })) {
    return it->second.sorted;
  }
  std::vector<double> sorted = numbers;
  std::ranges::sort(sorted);
  auto shared = std::make_shared<const std::vector<double>>(std::move(sorted));
  table.insert_or_assign(key, SortedEntry{std::move(numbers), shared});
  return shared;
}

std::expected<KeyedSum, CellErrorKind> sum_by_key_cached(std::span<const CellValue> range,
                                                         std::span<const CellValue> sum,
                                                         const CellValue& criterion) {
  const PairKey key{content_fingerprint(range, range.size()), range.size(), content_fingerprint(sum, sum.size()),
                    sum.size()};
  const std::uint64_t range_check = content_fingerprint(range, kVerifySeed);
  const std::uint64_t sum_check = content_fingerprint(sum, kVerifySeed);
  SumTable& table = thread_table<SumTable>();
  auto it = table.find(key);
  if (it == table.end() || it->second.range_check != range_check || it->second.sum_check != sum_check) {
    SumEntry entry{range_check, sum_check, {}};
    const std::size_t n = std::min(range.size(), sum.size());
    for (std::size_t i = 0; i < n; ++i) {
      Bucket& b = entry.map[match_key(range[i])];
      if (b.error) continue;
      if (const auto* e = sum[i].as_error()) {
        b.error = true;
        b.kind = e->kind;
      } else if (const double* x = sum[i].as_number()) {
        b.sum.add(*x);
        ++b.count;
      }
    }
    it = table.insert_or_assign(key, std::move(entry)).first;
  }
  const SumMap& map = it->second.map;
  const MatchKey k = match_key(criterion);
  KeyedSum out;
  auto take = [&](const MatchKey& bucket_key) -> std::optional<CellErrorKind> {
    auto found = map.find(bucket_key);
    if (found == map.end()) return std::nullopt;
    if (found->second.error) return found->second.kind;
    out.sum += found->second.sum.sum;
    out.count += found->second.count;
    return std::nullopt;
  };
  if (auto e = take(k)) return std::unexpected(*e);
  if (is_empty_text_key(k)) {
    if (auto e = take(kEmptyKey)) return std::unexpected(*e);
  }
  return out;
}

std::uint64_t count_by_key_cached(std::span<const CellValue> range, const CellValue& criterion) {
  const PairKey key{content_fingerprint(range, range.size()), range.size()};
  const std::uint64_t check = content_fingerprint(range, kVerifySeed);
  CountTable& table = thread_table<CountTable>();
  auto it = table.find(key);
  if (it == table.end() || it->second.range_check != check) {
    CountEntry entry{check, {}};
    for (const CellValue& v : range) ++entry.map[match_key(v)];
    it = table.insert_or_assign(key, std::move(entry)).first;
  }
  const CountMap& map = it->second.map;
  auto count_of = [&](const MatchKey& k) {
    auto found = map.find(k);
    return found == map.end() ? 0 : found->second;
  };
  const MatchKey k = match_key(criterion);
  return count_of(k) + (is_empty_text_key(k) ? count_of(kEmptyKey) : 0);
}

void clear_sorted_cache() { thread_table<SortedTable>().clear(); }
void clear_frequency_cache() {
  thread_table<SumTable>().clear();
  thread_table<CountTable>().clear();
}

}  // namespace zem::fn
