#include "platform/ydoc/src/store.hpp"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/base/src/hash.hpp"

namespace zem::ydoc::detail {

bool is_countable(ContentKind kind) { return kind != ContentKind::Deleted && kind != ContentKind::Format && kind != ContentKind::Gc; }

namespace {

// Maps up to this size are scanned; larger ones get a position index.
constexpr size_t kScannedEntries = 8;

}  // namespace

size_t PositionIndex::slot_of(uint32_t key) const {
  size_t mask = slots_.size() - 1;
  size_t slot = hash_words({key}) & mask;
  while (slots_[slot] != 0 && slots_[slot] >> 32 != key) slot = (slot + 1) & mask;
  return slot;
}

uint32_t PositionIndex::find(uint32_t key) const {
  if (dense_) {
    // An absent key reads 0, which less one is kNone.
    return key < base_ || key - base_ >= by_key_.size() ? kNone : by_key_[key - base_] - 1;
  }
  uint64_t entry = slots_[slot_of(key)];
  return entry == 0 ? kNone : static_cast<uint32_t>(entry) - 1;
}

void PositionIndex::rehash(size_t slots) {
  LargeVector<uint64_t> old = std::exchange(slots_, LargeVector<uint64_t>(slots, 0));
  for (uint64_t entry : old)
    if (entry != 0) slots_[slot_of(static_cast<uint32_t>(entry >> 32))] = entry;
}

void PositionIndex::reserve(size_t count) {
  reserved_ = std::max(reserved_, count);
  if (!dense_ && count * 2 > slots_.size()) rehash(std::bit_ceil(count * 2));
}

void PositionIndex::to_hashed() {
  dense_ = false;
  slots_.assign(std::bit_ceil(std::max<size_t>({size_ * 2, reserved_ * 2, 32})), 0);
  for (size_t at = 0; at < by_key_.size(); ++at) {
    if (by_key_[at] != 0) {
      uint32_t key = base_ + static_cast<uint32_t>(at);
      slots_[slot_of(key)] = uint64_t(key) << 32 | by_key_[at];
    }
  }
  by_key_ = {};
}

void PositionIndex::insert(uint32_t key, uint32_t position) {
  if (dense_) {
    if (size_ == 0 && by_key_.empty()) base_ = key;
    const uint64_t low = std::min(base_, key);
    const uint64_t span = std::max<uint64_t>(base_ + by_key_.size(), uint64_t(key) + 1) - low;
    const uint64_t allowed = kSlotsPerKey * (size_ + 1) + 64;
    if (span <= allowed) {
      // Growing downwards leaves room below as well (as much as the density
      // allows), so that keys arriving in descending order move the array
      // only now and then.
      if (key < base_) grow_down(key - static_cast<uint32_t>(std::min<uint64_t>({by_key_.size(), key, allowed - span})));
      if (key - base_ >= by_key_.size()) by_key_.resize(size_t(key - base_) + 1, 0);
      uint32_t& slot = by_key_[key - base_];
      if (slot == 0) ++size_;
      slot = position + 1;
      return;
    }
    to_hashed();
  }
  insert_hashed(key, position);
}

void PositionIndex::grow_down(uint32_t new_base) {
  by_key_.insert(by_key_.begin(), base_ - new_base, 0);
  base_ = new_base;
}

void PositionIndex::insert_hashed(uint32_t key, uint32_t position) {
  if ((size_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(slots_.size() * 2, 32));
  size_t slot = slot_of(key);
  if (slots_[slot] == 0) ++size_;
  slots_[slot] = uint64_t(key) << 32 | (uint64_t(position) + 1);
}

uint32_t Branch::find(uint32_t key) const {
  if (index) {
    uint32_t position = index->find(key);
    return position == kNone ? kNone : entries[position].second;
  }
  for (const auto& [k, item] : entries)
    if (k == key) return item;
  return kNone;
}

void Branch::set(uint32_t key, uint32_t item) {
  if (index) {
    uint32_t position = index->find(key);
    if (position == kNone) {
      add_new(key, item);
    } else {
      entries[position].second = item;
    }
    return;
  }
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = item;
      return;
    }
  }
  add_new(key, item);
}

void Branch::add_new(uint32_t key, uint32_t item) {
  if (index) index->insert(key, static_cast<uint32_t>(entries.size()));
  entries.emplace_back(key, item);
  if (!index && entries.size() > kScannedEntries) reserve_entries(0);
}

void Branch::reserve_entries(size_t more) {
  entries.reserve(entries.size() + more);
  if (entries.size() + more <= kScannedEntries) return;
  if (!index) {
    index = std::make_unique<PositionIndex>();
    index->reserve(entries.size() + more);
    for (size_t i = 0; i < entries.size(); ++i) index->insert(entries[i].first, static_cast<uint32_t>(i));
  }
  index->reserve(entries.size() + more);
}

void Branch::clear_entries() {
  entries.clear();
  index.reset();
}

size_t Interner::probe(std::string_view s, uint32_t hash) const {
  size_t mask = table_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint64_t entry = table_[slot];
    if (entry == 0) return slot;
    if (entry >> 32 == hash && at(static_cast<uint32_t>(entry) - 1) == s) return slot;
  }
}

void Interner::rehash(size_t slots) {
  LargeVector<uint64_t> bigger(slots, 0);
  size_t mask = bigger.size() - 1;
  for (uint64_t entry : table_) {
    if (entry == 0) continue;
    size_t slot = (entry >> 32) & mask;
    while (bigger[slot] != 0) slot = (slot + 1) & mask;
    bigger[slot] = entry;
  }
  table_ = std::move(bigger);
}

uint32_t Interner::intern(std::string_view s, uint32_t hash) {
  size_t slot = probe(s, hash);
  if (table_[slot] != 0) return static_cast<uint32_t>(table_[slot]) - 1;
  uint32_t id = static_cast<uint32_t>(texts_.size());
  texts_.push_back({text_.store(s), s.size()});
  table_[slot] = uint64_t(hash) << 32 | (id + 1);
  if ((texts_.size() + 1) * 2 > table_.size()) rehash(table_.size() * 2);
  return id;
}

void Interner::reserve(size_t more) {
  size_t keys = texts_.size() + 1 + more;
  if (keys * 2 > table_.size()) rehash(std::bit_ceil(keys * 2));
}

uint32_t Interner::find(std::string_view s) const {
  uint64_t entry = table_[probe(s, hash(s))];
  return entry == 0 ? kNone : static_cast<uint32_t>(entry) - 1;
}

Store::Store() = default;

Any Store::any_at(const Item& it, uint32_t index) const {
  if (!it.computed()) return any_pool_[it.content + index];
  const ComputedRun& run = computed_pool_[it.content];
  return run.values->at(run.first + index);
}

uint32_t Store::any_content_from(const Item& it, uint32_t offset) {
  if (!it.computed()) return it.content + offset;
  ComputedRun run = computed_pool_[it.content];
  run.first += offset;
  computed_pool_.push_back(std::move(run));
  return static_cast<uint32_t>(computed_pool_.size() - 1);
}

uint32_t Store::state(uint32_t slot) const {
  if (slot >= clients_.size() || clients_[slot].items.empty()) return 0;
  const Item& last = items_[clients_[slot].items.back()];
  return last.id.clock + last.length;
}

uint32_t Store::list_tail(uint32_t b) {
  Branch& br = branches_[b];
  // The remembered item may since have been merged away and its slot reused.
  uint32_t n = br.tail;
  if (n == kNone || n >= items_.size() || items_[n].parent != b || items_[n].parent_sub != kNone) n = br.start;
  if (n == kNone) return kNone;
  while (items_[n].right != kNone) n = items_[n].right;
  br.tail = n;
  return n;
}

bool Store::branch_deleted(uint32_t b) const {
  const Branch& br = branches_[b];
  return br.collected || (br.item != kNone && items_[br.item].deleted());
}

uint32_t Store::new_item(const Item& proto) {
  if (!free_items_.empty()) {
    uint32_t i = free_items_.back();
    free_items_.pop_back();
    items_[i] = proto;
    return i;
  }
  items_.push_back(proto);
  return static_cast<uint32_t>(items_.size() - 1);
}

void Store::free_item(uint32_t i) {
  items_[i] = Item{};
  redone_.erase(i);
  free_items_.push_back(i);
}

uint32_t Store::client_slot(uint64_t client) {
  auto [at, fresh] = client_slots_.try_emplace(client, static_cast<uint32_t>(clients_.size()));
  if (fresh) {
    clients_.push_back({client, {}});
    deleted_.emplace_back();
  }
  return at->second;
}

size_t Store::find_index(uint32_t slot, uint32_t clock) const {
  // Interpolation first, as clocks grow about evenly along the list; then bisection.
  const auto& list = clients_[slot].items;
  size_t left = 0, right = list.size() - 1;
  const Item& last = items_[list[right]];
  if (last.id.clock <= clock) return right;
  size_t mid = static_cast<size_t>(double(clock) / double(last.id.clock + last.length) * double(right));
  while (left < right) {
    const Item& it = items_[list[mid]];
    if (it.id.clock <= clock) {
      if (clock < it.id.clock + it.length) return mid;
      left = mid + 1;
    } else {
      right = mid;
    }
    mid = (left + right) / 2;
  }
  return left;
}

uint32_t Store::find(ItemId id) const {
  if (id.client >= clients_.size() || id.clock >= state(id.client)) return kNone;
  return clients_[id.client].items[find_index(id.client, id.clock)];
}

uint32_t Store::new_branch(TypeKind kind, uint32_t name) {
  Branch& added = branches_.emplace_back();
  added.kind = kind;
  added.name = name;
  return static_cast<uint32_t>(branches_.size() - 1);
}

uint32_t Store::root(std::string_view name) {
  uint32_t key = keys_.intern(name);
  auto found = roots_.find(key);
  if (found != roots_.end()) return found->second;
  uint32_t b = new_branch(TypeKind::Map, key);
  roots_.emplace(key, b);
  return b;
}

uint32_t Store::find_root(std::string_view name) const {
  uint32_t key = keys_.find(name);
  if (key == kNone) return kNone;
  auto found = roots_.find(key);
  return found == roots_.end() ? kNone : found->second;
}

void Store::add_struct(uint32_t i) {
  auto& list = clients_[items_[i].id.client].items;
  list.push_back(i);
}

}  // namespace zem::ydoc::detail
