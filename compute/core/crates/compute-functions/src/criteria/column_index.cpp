#include "compute/core/crates/compute-functions/src/criteria/column_index.hpp"

#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"
#include "compute/core/crates/compute-functions/src/helpers/values.hpp"
#include "compute/core/crates/compute-stats/src/value_keys.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::fn {

using value::CellValue;

namespace {

struct StorageKey {
  const void* storage = nullptr;
  std::uint64_t length = 0;
  std::uint64_t criterion = 0;  // fingerprint; 0 for index tables
  friend bool operator==(const StorageKey&, const StorageKey&) = default;
};
struct StorageKeyHash {
  std::size_t operator()(const StorageKey& k) const noexcept {
    return hash_words({std::uint64_t(reinterpret_cast<std::uintptr_t>(k.storage)), k.length, k.criterion});
  }
};
struct LocationHash {
  std::size_t operator()(const ColumnLocation& k) const noexcept {
    return hash_words({k.sheet_high, k.sheet_low, k.col, std::uint64_t(k.first_row) << 32 | k.last_row});
  }
};

// Entries hold the array, so that its storage address is not reused while keyed.
struct ArrayIndexEntry {
  value::SharedArray array;
  SharedColumnIndex index;
};
struct BitmaskEntry {
  CellValue criterion;
  value::SharedArray array;
  RowBitset bits;
};

struct ArrayIndexTable : std::unordered_map<StorageKey, ArrayIndexEntry, StorageKeyHash> {};
struct LocationIndexTable : std::unordered_map<ColumnLocation, SharedColumnIndex, LocationHash> {};
struct BitmaskTable : std::unordered_map<StorageKey, BitmaskEntry, StorageKeyHash> {};

bool same_criterion(const CellValue& a, const CellValue& b) {
  if (a.kind() != b.kind()) return false;
  if (const auto* x = a.as_text()) return **x == **b.as_text();
  return stats::values_equal(a, b);
}

}  // namespace

SharedColumnIndex build_column_index(std::span<const CellValue> values) {
  auto index = std::make_shared<ColumnIndex>();
  for (std::uint32_t i = 0; i < values.size(); ++i) index->positions[match_key(values[i])].push_back(i);
  index->count = std::uint32_t(values.size());
  return index;
}

SharedColumnIndex column_index_for_array(const CellValue& range) {
  const value::SharedArray* array = range.as_array();
  if (array == nullptr) return nullptr;
  const auto& data = (*array)->data();
  const StorageKey key{data.data(), data.size(), 0};
  ArrayIndexTable& table = thread_table<ArrayIndexTable>();
  if (auto it = table.find(key); it != table.end()) return it->second.index;
  SharedColumnIndex index = build_column_index(data);
  table.insert_or_assign(key, ArrayIndexEntry{*array, index});
  return index;
}

SharedColumnIndex column_index_for_location(const ColumnLocation& at, std::span<const CellValue> values) {
  LocationIndexTable& table = thread_table<LocationIndexTable>();
  if (auto it = table.find(at); it != table.end()) return it->second;
  SharedColumnIndex index = build_column_index(values);
  table.insert_or_assign(at, index);
  return index;
}

RowBitset column_index_bitset(const ColumnIndex& index, const CellValue& criterion) {
  RowBitset bits(index.count);
  auto take = [&](const MatchKey& k) {
    if (auto it = index.positions.find(k); it != index.positions.end()) {
      for (std::uint32_t p : it->second) bits.set(p);
    }
  };
  const MatchKey k = match_key(criterion);
  take(k);
  if (const std::string* s = std::get_if<std::string>(&k.v); s != nullptr && s->empty()) take(MatchKey{MatchKey::Empty{}});
  return bits;
}

void criteria_bitmask_cached(RowBitset& accumulator, const CellValue& range, const CellValue& criterion) {
  const value::SharedArray* array = range.as_array();
  std::span<const CellValue> elements = array_element_refs(range);
  const StorageKey key{array != nullptr ? static_cast<const void*>(elements.data())
                                        : reinterpret_cast<const void*>(content_fingerprint({&range, 1}, 0)),
                       elements.size(), content_fingerprint({&criterion, 1}, 0)};
  BitmaskTable& table = thread_table<BitmaskTable>();
  if (auto it = table.find(key); it != table.end() && same_criterion(it->second.criterion, criterion)) {
    accumulator.and_with(it->second.bits);
    return;
  }
  const CriteriaMatcher matcher = parse_criteria(criterion);
  RowBitset bits(std::uint32_t(elements.size()));
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    if (matcher.matches(elements[i])) bits.set(i);
  }
  accumulator.and_with(bits);
  table.insert_or_assign(key, BitmaskEntry{criterion, array != nullptr ? *array : nullptr, std::move(bits)});
}

void clear_column_index_cache() {
  thread_table<ArrayIndexTable>().clear();
  thread_table<LocationIndexTable>().clear();
}
void clear_bitmask_cache() { thread_table<BitmaskTable>().clear(); }

}  // namespace zem::fn
