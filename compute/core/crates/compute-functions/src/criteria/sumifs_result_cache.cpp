#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"

#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::fn {

using value::CellValue;

namespace {

struct CacheKey {
  ValueSlice sum;
  std::vector<ValueSlice> criteria;
  friend bool operator==(const CacheKey&, const CacheKey&) = default;
};
struct CacheKeyHash {
  std::size_t operator()(const CacheKey& k) const noexcept {
    WordHasher h;
    auto add = [&](const ValueSlice& s) {
      h.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(s.storage))).add(s.first).add(s.length);
    };
    add(k.sum);
    for (const ValueSlice& s : k.criteria) add(s);
    return h.finish();
  }
};
struct ResultTable : std::unordered_map<CacheKey, SharedGroupMap, CacheKeyHash> {};

const CellValue& read_span(const void* storage, std::uint64_t row) {
  return static_cast<const CellValue*>(storage)[row];
}

const CellValue kEmpty;

}  // namespace

const CellValue& ValueSlice::at(std::uint64_t i) const { return i < length ? read(storage, first + i) : kEmpty; }

ValueSlice slice_of(std::span<const CellValue> values) { return {values.data(), 0, values.size(), read_span}; }

std::size_t KeyTupleHash::operator()(const std::vector<MatchKey>& keys) const noexcept {
  WordHasher h;
  for (const MatchKey& k : keys) h.add(k.hash());
  return h.add(keys.size()).finish();
}

const SumifsGroup* group_map_lookup(const SumifsGroupMap& map, std::span<const MatchKey> keys) {
  thread_local std::vector<MatchKey> probe;
  probe.assign(keys.begin(), keys.end());
  auto it = map.groups.find(probe);
  return it == map.groups.end() ? nullptr : &it->second;
}

SumifsAnswer sumifs_cached(std::span<const ValueSlice> criteria, const ValueSlice& sum, std::uint64_t rows,
                           std::span<const MatchKey> keys) {
  ResultTable& table = thread_table<ResultTable>();
  CacheKey key{sum, {criteria.begin(), criteria.end()}};
  auto it = table.find(key);
  if (it == table.end()) {
    auto map = std::make_shared<SumifsGroupMap>();
    std::vector<MatchKey> tuple(criteria.size());
    for (std::uint64_t r = 0; r < rows; ++r) {
      for (std::size_t i = 0; i < criteria.size(); ++i) tuple[i] = match_key(criteria[i].at(r));
      SumifsGroup& group = map->groups[tuple];
      if (group.error) continue;
      const CellValue& v = sum.at(r);
      if (const auto* e = v.as_error()) {
        group.error = true;
        group.kind = e->kind;
      } else if (const double* x = v.as_number()) {
        group.sum.add(*x);
      }
    }
    it = table.insert_or_assign(std::move(key), std::move(map)).first;
  }
  const SumifsGroup* group = group_map_lookup(*it->second, keys);
  if (group == nullptr) return {};
  if (group->error) return {true, group->kind, 0};
  return {false, value::CellErrorKind::Na, group->sum.sum};
}

SumifsCacheSnapshot drain_sumifs_cache() {
  ResultTable& table = thread_table<ResultTable>();
  SumifsCacheSnapshot out;
  out.reserve(table.size());
  for (auto& [key, map] : table) out.push_back({key.criteria, key.sum, std::move(map)});
  table.clear();
  return out;
}

void seed_sumifs_cache(const SumifsCacheSnapshot& snapshot) {
  ResultTable& table = thread_table<ResultTable>();
  for (const SumifsCacheEntry& e : snapshot) table.try_emplace(CacheKey{e.sum, e.criteria}, e.map);
}

std::size_t sumifs_cache_size() { return thread_table<ResultTable>().size(); }

void clear_sumifs_result_cache() { thread_table<ResultTable>().clear(); }

}  // namespace zem::fn
