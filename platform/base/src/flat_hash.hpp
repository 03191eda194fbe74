#pragma once

// Open-addressing hash tables for identity-keyed tables: one
// allocation per table, linear probing over a byte of control per slot, and
// backward-shift erasure so that no tombstones slow later probes. Hashes carry
// nothing random per process, so runs repeat exactly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/base/src/hash.hpp"
#include "platform/base/src/key_iterator.hpp"
#include "platform/base/src/prefaulted_pages.hpp"

namespace zem {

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
    Iterator(Table* table, std::size_t slot) : table_(table), slot_(slot) { skip_empty(); }
    reference operator*() const { return table_->entries_[slot_]; }
    auto* operator->() const { return &table_->entries_[slot_]; }
    Iterator& operator++() {
      ++slot_;
      skip_empty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

   private:
    void skip_empty() {
      while (slot_ < table_->capacity_ && table_->ctrl_[slot_] == kEmpty) ++slot_;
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
  Iterator<false> end() { return {this, capacity_}; }
  Iterator<true> begin() const { return {this, 0}; }
  Iterator<true> end() const { return {this, capacity_}; }

  // Makes room for `expected` entries without further growth.
  void reserve(std::size_t expected) {
    std::size_t wanted = kMinCapacity;
    while (wanted * 3 < expected * 4) wanted *= 2;
    if (wanted > capacity_) rehash(wanted);
  }

  // Removes every entry, keeping the capacity.
  void clear() {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (ctrl_[i] != kEmpty) {
        entries_[i].~Entry();
        ctrl_[i] = kEmpty;
      }
    }
    size_ = 0;
  }

  Entry* find(const K& key) {
    if (size_ == 0) return nullptr;
    std::size_t hash = Hash{}(key);
    std::uint8_t tag = tag_of(hash);
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      if (ctrl_[i] == kEmpty) return nullptr;
      if (ctrl_[i] == tag && entries_[i].key == key) return &entries_[i];
    }
  }
  const Entry* find(const K& key) const { return const_cast<FlatMap*>(this)->find(key); }
  bool contains(const K& key) const { return find(key) != nullptr; }

  // Starts loading the slot where `key` lives or would go, so that a later
  // lookup among many independent ones need not wait for memory alone.
  void prefetch(const K& key) const {
    if (capacity_ == 0) return;
    std::size_t i = Hash{}(key) & mask();
    __builtin_prefetch(ctrl_ + i);
    __builtin_prefetch(entries_ + i);
  }

  // The entry for `key`, made with a default value when absent; second tells
  // whether it was made.
  std::pair<Entry*, bool> try_emplace(const K& key) {
    if ((size_ + 1) * 4 > capacity_ * 3) rehash(capacity_ == 0 ? kMinCapacity : capacity_ * 2);
    std::size_t hash = Hash{}(key);
    std::uint8_t tag = tag_of(hash);
    std::size_t i = hash & mask();
    for (; ctrl_[i] != kEmpty; i = (i + 1) & mask()) {
      if (ctrl_[i] == tag && entries_[i].key == key) return {&entries_[i], false};
    }
    ::new (&entries_[i]) Entry{key, V{}};
    ctrl_[i] = tag;
    ++size_;
    return {&entries_[i], true};
  }

  V& operator[](const K& key) { return try_emplace(key).first->value; }

  // Where an entry lies among the slots, for grouping work on entries by
  // place; stable until the table grows.
  std::size_t slot_count() const { return capacity_; }
  std::size_t slot_of(const Entry* entry) const { return std::size_t(entry - entries_); }

  // Removes the entry of `key`; false when there was none.
  bool erase(const K& key) {
    Entry* entry = find(key);
    if (entry == nullptr) return false;
    erase_slot(std::size_t(entry - entries_));
    return true;
  }

  // Removes the entry found by `find` or `try_emplace`.
  void erase(Entry* entry) { erase_slot(std::size_t(entry - entries_)); }

 private:
  static constexpr std::uint8_t kEmpty = 0;
  static constexpr std::size_t kMinCapacity = 2;

  static std::uint8_t tag_of(std::size_t hash) { return std::uint8_t(0x80 | (hash >> 57)); }
  std::size_t mask() const { return capacity_ - 1; }

  void erase_slot(std::size_t hole) {
    entries_[hole].~Entry();
    ctrl_[hole] = kEmpty;
    --size_;
    // Pull back every later entry of the probe run that may live in the hole.
    for (std::size_t i = (hole + 1) & mask(); ctrl_[i] != kEmpty; i = (i + 1) & mask()) {
      std::size_t home = Hash{}(entries_[i].key) & mask();
      if (((i - home) & mask()) >= ((i - hole) & mask())) {
        ::new (&entries_[hole]) Entry(std::move(entries_[i]));
        entries_[i].~Entry();
        ctrl_[hole] = ctrl_[i];
        ctrl_[i] = kEmpty;
        hole = i;
      }
    }
  }

  void rehash(std::size_t capacity) {
    Entry* old_entries = entries_;
    std::uint8_t* old_ctrl = ctrl_;
    std::size_t old_capacity = capacity_;
    allocate(capacity);
    for (std::size_t i = 0; i < old_capacity; ++i) {
      if (old_ctrl[i] == kEmpty) continue;
      std::size_t j = Hash{}(old_entries[i].key) & mask();
      while (ctrl_[j] != kEmpty) j = (j + 1) & mask();
      ::new (&entries_[j]) Entry(std::move(old_entries[i]));
      ctrl_[j] = old_ctrl[i];
      old_entries[i].~Entry();
    }
    deallocate(old_ctrl, old_capacity);
  }

  // Control bytes first, then the entries, so that a small table's probe
  // touches one cache line for both.
  static std::size_t ctrl_bytes(std::size_t capacity) {
    return (capacity + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);
  }
  static std::size_t block_bytes(std::size_t capacity) { return ctrl_bytes(capacity) + capacity * sizeof(Entry); }

  // Big tables sit on large pages, touched in advance: their slots are
  // touched at random.
  static_assert(alignof(Entry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void allocate(std::size_t capacity) {
    auto* block = static_cast<std::uint8_t*>(allocate_prefaulted(block_bytes(capacity)));
    ctrl_ = block;
    entries_ = reinterpret_cast<Entry*>(block + ctrl_bytes(capacity));
    for (std::size_t i = 0; i < capacity; ++i) ctrl_[i] = kEmpty;
    capacity_ = capacity;
  }

  static void deallocate(std::uint8_t* ctrl, std::size_t capacity) {
    if (ctrl != nullptr) release_large_pages(ctrl, block_bytes(capacity));
  }

  void release() {
    clear();
    deallocate(ctrl_, capacity_);
    entries_ = nullptr;
    ctrl_ = nullptr;
    capacity_ = 0;
  }

  void steal(FlatMap& other) {
    entries_ = std::exchange(other.entries_, nullptr);
    ctrl_ = std::exchange(other.ctrl_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
  }

  Entry* entries_ = nullptr;
  std::uint8_t* ctrl_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// A set over the same table; iteration yields the keys.
template <class K, class Hash = FlatHash<K>>
class FlatSet {
  struct NoValue {};
  using Table = FlatMap<K, NoValue, Hash>;

 public:
  using Iterator = KeyIterator<typename Table::template Iterator<true>, K>;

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

}  // namespace zem
