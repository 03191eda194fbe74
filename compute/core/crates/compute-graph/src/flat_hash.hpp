#pragma once

// Open-addressing hash tables for the graph's identity-keyed tables: one
// array of entries per table, linear probing, and backward-shift erasure so
// that no tombstones slow later probes. A free slot holds the key type's
// vacant value, so a probe reads one cache line, not a control byte and then
// the entry; a real key equal to the vacant value lives in a side slot.
// Hashes carry no random seed, so runs repeat exactly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::graph {

template <class K>
struct FlatHash : std::hash<K> {};

template <>
struct FlatHash<std::uint64_t> {
  std::size_t operator()(std::uint64_t v) const noexcept { return cell::hash_u128(cell::u128(v) << 64 | v); }
};

template <>
struct FlatHash<std::uint32_t> {
  std::size_t operator()(std::uint32_t v) const noexcept { return FlatHash<std::uint64_t>{}(v); }
};

// The value that marks a free slot: any value serves, a rare one is cheapest.
template <class K>
struct VacantKey {
  static constexpr K value() { return K(~K{}); }
};

template <class Tag>
struct VacantKey<cell::Id128<Tag>> {
  static constexpr cell::Id128<Tag> value() { return cell::Id128<Tag>(~cell::u128(0)); }
};

template <class K, class V, class Hash = FlatHash<K>>
class FlatMap {
 public:
  struct Entry {
    K key;
    [[no_unique_address]] V value;
  };

  template <bool Const>
  class Iterator {
    using Table = std::conditional_t<Const, const FlatMap, FlatMap>;

   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;

    Iterator() = default;
    Iterator(Table* table, std::size_t slot) : table_(table), slot_(slot) { skip_free(); }
    reference operator*() const { return *table_->slot(slot_); }
    auto* operator->() const { return table_->slot(slot_); }
    Iterator& operator++() {
      ++slot_;
      skip_free();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

   private:
    // Slots 0 .. capacity - 1 are the array, slot capacity the side slot.
    void skip_free() {
      while (slot_ < table_->capacity_ && is_vacant(table_->entries_[slot_].key)) ++slot_;
      if (slot_ == table_->capacity_ && !table_->side_) ++slot_;
    }
    Table* table_ = nullptr;
    std::size_t slot_ = 0;
  };

  FlatMap() = default;
  explicit FlatMap(std::size_t expected) { reserve(expected); }
  FlatMap(const FlatMap&) = delete;
  FlatMap& operator=(const FlatMap&) = delete;
  FlatMap(FlatMap&& other) noexcept { steal(other); }
  FlatMap& operator=(FlatMap&& other) noexcept {
    if (this != &other) {
      release();
      steal(other);
    }
    return *this;
  }
  ~FlatMap() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  Iterator<false> begin() { return {this, 0}; }
  Iterator<false> end() { return {this, capacity_ + 1}; }
  Iterator<true> begin() const { return {this, 0}; }
  Iterator<true> end() const { return {this, capacity_ + 1}; }

  // Makes room for `expected` entries without further growth.
  void reserve(std::size_t expected) {
    std::size_t wanted = kMinCapacity;
    while (wanted * 3 < expected * 4) wanted *= 2;
    if (wanted > capacity_) rehash(wanted);
  }

  // Removes every entry, keeping the capacity.
  void clear() {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (!is_vacant(entries_[i].key)) vacate(i);
    }
    side_.reset();
    size_ = 0;
  }

  Entry* find(const K& key) {
    if (is_vacant(key)) return side_.get();
    if (capacity_ == 0) return nullptr;
    for (std::size_t i = Hash{}(key) & mask();; i = (i + 1) & mask()) {
      if (entries_[i].key == key) return &entries_[i];
      if (is_vacant(entries_[i].key)) return nullptr;
    }
  }
  const Entry* find(const K& key) const { return const_cast<FlatMap*>(this)->find(key); }
  bool contains(const K& key) const { return find(key) != nullptr; }

  // The entry for `key`, made with a default value when absent; second tells
  // whether it was made.
  std::pair<Entry*, bool> try_emplace(const K& key) {
    if (is_vacant(key)) {
      bool created = !side_;
      if (created) {
        side_ = std::make_unique<Entry>(Entry{key, V{}});
        ++size_;
      }
      return {side_.get(), created};
    }
    if ((array_size() + 1) * 4 > capacity_ * 3) rehash(capacity_ == 0 ? kMinCapacity : capacity_ * 2);
    std::size_t i = Hash{}(key) & mask();
    for (; !is_vacant(entries_[i].key); i = (i + 1) & mask()) {
      if (entries_[i].key == key) return {&entries_[i], false};
    }
    entries_[i].key = key;
    ++size_;
    return {&entries_[i], true};
  }

  V& operator[](const K& key) { return try_emplace(key).first->value; }

  // Removes the entry of `key`; false when there was none.
  bool erase(const K& key) {
    Entry* entry = find(key);
    if (entry == nullptr) return false;
    erase(entry);
    return true;
  }

  // Removes the entry found by `find` or `try_emplace`.
  void erase(Entry* entry) {
    if (entry == side_.get()) {
      side_.reset();
      --size_;
      return;
    }
    erase_slot(std::size_t(entry - entries_));
  }

 private:
  static constexpr std::size_t kMinCapacity = 4;

  static K vacant() { return VacantKey<K>::value(); }
  static bool is_vacant(const K& key) { return key == vacant(); }
  std::size_t mask() const { return capacity_ - 1; }
  std::size_t array_size() const { return size_ - (side_ ? 1 : 0); }

  Entry* slot(std::size_t i) { return i < capacity_ ? &entries_[i] : side_.get(); }
  const Entry* slot(std::size_t i) const { return i < capacity_ ? &entries_[i] : side_.get(); }

  void vacate(std::size_t i) {
    entries_[i].key = vacant();
    entries_[i].value = V{};
  }

  void erase_slot(std::size_t hole) {
    vacate(hole);
    --size_;
    // Pull back every later entry of the probe run that may live in the hole.
    for (std::size_t i = (hole + 1) & mask(); !is_vacant(entries_[i].key); i = (i + 1) & mask()) {
      std::size_t home = Hash{}(entries_[i].key) & mask();
      if (((i - home) & mask()) >= ((i - hole) & mask())) {
        entries_[hole].key = entries_[i].key;
        entries_[hole].value = std::move(entries_[i].value);
        vacate(i);
        hole = i;
      }
    }
  }

  void rehash(std::size_t capacity) {
    Entry* old_entries = entries_;
    std::size_t old_capacity = capacity_;
    entries_ = allocate(capacity);
    capacity_ = capacity;
    for (std::size_t i = 0; i < old_capacity; ++i) {
      if (is_vacant(old_entries[i].key)) continue;
      std::size_t j = Hash{}(old_entries[i].key) & mask();
      while (!is_vacant(entries_[j].key)) j = (j + 1) & mask();
      entries_[j].key = old_entries[i].key;
      entries_[j].value = std::move(old_entries[i].value);
    }
    deallocate(old_entries, old_capacity);
  }

  static Entry* allocate(std::size_t capacity) {
    auto* entries = static_cast<Entry*>(::operator new(capacity * sizeof(Entry), std::align_val_t(alignof(Entry))));
    for (std::size_t i = 0; i < capacity; ++i) ::new (&entries[i]) Entry{vacant(), V{}};
    return entries;
  }

  static void deallocate(Entry* entries, std::size_t capacity) {
    if (entries == nullptr) return;
    for (std::size_t i = 0; i < capacity; ++i) entries[i].~Entry();
    ::operator delete(entries, capacity * sizeof(Entry), std::align_val_t(alignof(Entry)));
  }

  void release() {
    deallocate(entries_, capacity_);
    entries_ = nullptr;
    capacity_ = 0;
    size_ = 0;
    side_.reset();
  }

  void steal(FlatMap& other) {
    entries_ = std::exchange(other.entries_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
    side_ = std::move(other.side_);
  }

  Entry* entries_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  // The entry whose key equals the vacant value, when there is one.
  std::unique_ptr<Entry> side_;
};

// A set over the same table; iteration yields the keys.
template <class K, class Hash = FlatHash<K>>
class FlatSet {
  struct NoValue {};
  using Table = FlatMap<K, NoValue, Hash>;

 public:
  class Iterator {
   public:
    using value_type = K;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(typename Table::template Iterator<true> at) : at_(at) {}
    const K& operator*() const { return at_->key; }
    const K* operator->() const { return &at_->key; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    typename Table::template Iterator<true> at_;
  };

  FlatSet() = default;
  explicit FlatSet(std::size_t expected) : table_(expected) {}

  std::size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }
  Iterator begin() const { return Iterator(table_.begin()); }
  Iterator end() const { return Iterator(table_.end()); }
  void reserve(std::size_t expected) { table_.reserve(expected); }
  void clear() { table_.clear(); }
  bool contains(const K& key) const { return table_.contains(key); }
  // True when the key was not there before.
  bool insert(const K& key) { return table_.try_emplace(key).second; }
  bool erase(const K& key) { return table_.erase(key); }

 private:
  Table table_;
};

}  // namespace zem::graph
