#pragma once

// The document's item store: every struct lives in one contiguous array and
// refers to others by index. Per client, a clock-sorted list of item indices
// is the struct store; shared types are branches referring to their items.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ydoc/src/any.hpp"
#include "platform/ydoc/src/chunked_vector.hpp"
#include "platform/ydoc/src/text_arena.hpp"
#include "platform/ydoc/src/value_pool.hpp"
#include "platform/ydoc/src/delete_set.hpp"
#include "platform/base/src/large_pages.hpp"

namespace zem::ydoc::detail {

constexpr uint32_t kNone = UINT32_MAX;

template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

// An item id with the client replaced by its slot in the store.
struct ItemId {
  uint32_t client = kNone;
  uint32_t clock = 0;
  bool operator==(const ItemId&) const = default;
};

// The wire's content references; Gc is the GC struct.
enum class ContentKind : uint8_t { Gc = 0, Deleted = 1, Json = 2, Binary = 3, String = 4, Embed = 5, Format = 6, Type = 7, Any = 8, Doc = 9 };

enum class TypeKind : uint8_t { Array = 0, Map = 1, Text = 2, XmlElement = 3, XmlFragment = 4, XmlHook = 5, XmlText = 6 };

// kComputed: an Any item whose values come from a sequence (`content` indexes
// the computed runs) rather than from the pool.
enum ItemFlag : uint8_t {
  kDeleted = 1,
  kKeep = 2,
  kCountable = 4,
  kHasOrigin = 8,
  kHasRightOrigin = 16,
  kComputed = 32,
};

struct Item {
  ItemId id;
  uint32_t length = 0;
  uint32_t left = kNone;
  uint32_t right = kNone;
  ItemId origin;
  ItemId right_origin;
  uint32_t parent = kNone;      // branch
  uint32_t parent_sub = kNone;  // interned key
  // Any/Json/String: offset in the pool; Type: branch; Binary/Embed/Format/Doc: opaque slot.
  uint32_t content = 0;
  ContentKind kind = ContentKind::Gc;
  uint8_t flags = 0;

  bool deleted() const { return flags & kDeleted; }
  bool countable() const { return flags & kCountable; }
  bool keep() const { return flags & kKeep; }
  bool computed() const { return flags & kComputed; }
  bool has_origin() const { return flags & kHasOrigin; }
  bool has_right_origin() const { return flags & kHasRightOrigin; }
  ItemId last_id() const { return {id.client, id.clock + length - 1}; }
};

// Content of kinds that never split: binary (first), embed (first, JSON),
// format (first key, second JSON), sub-document (first guid, any options).
struct Opaque {
  std::string first;
  std::string second;
  Any any;
};

// The values of a computed Any item: the sequence's values from `first` on.
struct ComputedRun {
  std::shared_ptr<const AnySequence> values;
  uint64_t first = 0;
};

// Key -> position in a branch's entry list, for maps too large to scan. Keys
// are interned ids, and a map whose keys were mostly interned for it (a new
// sheet's cells, a document read from an update) holds a dense range of them:
// an array indexed by key serves it in order, without hashing. A map whose
// keys spread too thinly for that is hashed.
class PositionIndex {
 public:
  uint32_t find(uint32_t key) const;  // kNone when absent
  void insert(uint32_t key, uint32_t position);
  // Room for `count` keys in all without growing.
  void reserve(size_t count);

 private:
  // Keys spanning more than this many array slots per key are hashed.
  static constexpr size_t kSlotsPerKey = 4;
  void grow_down(uint32_t new_base);
  void insert_hashed(uint32_t key, uint32_t position);
  void to_hashed();
  void rehash(size_t slots);
  size_t slot_of(uint32_t key) const;

  bool dense_ = true;
  size_t size_ = 0;
  size_t reserved_ = 0;
  uint32_t base_ = 0;                // the key of by_key_[0]
  LargeVector<uint32_t> by_key_;     // position + 1 at key - base_; 0 when absent
  LargeVector<uint64_t> slots_;      // key << 32 | position + 1; 0 when empty
};

struct Branch {
  // The item holding this type; kNone for a root. Once the type is collected
  // its item may be merged away, so only `owner_id` stays meaningful.
  uint32_t item = kNone;
  ItemId owner_id;
  bool collected = false;
  uint32_t start = kNone;
  // An item of the list part as last seen at its end; appends walk on from it.
  uint32_t tail = kNone;
  uint32_t length = 0;    // live countable length of the list part
  TypeKind kind = TypeKind::Map;
  uint32_t name = kNone;  // root name, or element / hook name
  std::vector<std::pair<uint32_t, uint32_t>> entries;  // key -> newest item, first-insertion order
  std::unique_ptr<PositionIndex> index;

  uint32_t find(uint32_t key) const;
  void set(uint32_t key, uint32_t item);
  // `set` for a key the branch does not hold yet.
  void add_new(uint32_t key, uint32_t item);
  void clear_entries();
  void reserve_entries(size_t more);
};

// Map keys and names, each stored once; ids number them in order.
class Interner {
 public:
  uint32_t intern(std::string_view s) { return intern(s, hash(s)); }
  // The same in two steps, for a caller that fetches the table's slots for a
  // few keys ahead of interning them.
  static uint32_t hash(std::string_view s) { return static_cast<uint32_t>(std::hash<std::string_view>()(s)); }
  void prefetch(uint32_t hash) const { __builtin_prefetch(&table_[hash & (table_.size() - 1)]); }
  uint32_t intern(std::string_view s, uint32_t hash);
  uint32_t find(std::string_view s) const;
  // Room for `more` new keys without growing the table.
  void reserve(size_t more);
  std::string_view at(uint32_t id) const { return text_.at(texts_[id].position, texts_[id].length); }

 private:
  // The table slot holding `s`, or the empty slot where it would go.
  size_t probe(std::string_view s, uint32_t hash) const;
  void rehash(size_t slots);

  struct KeyText {
    uint64_t position;
    size_t length;
  };
  TextArena text_;
  ChunkedVector<KeyText> texts_;  // by id
  // Open addressing; a slot holds the key's hash (high half) and id + 1 (low half), 0 when empty.
  LargeVector<uint64_t> table_ = LargeVector<uint64_t>(64, 0);
};

struct ClientStructs {
  uint64_t client = 0;
  std::vector<uint32_t> items;  // sorted by clock, contiguous
};

// What a write transaction collects while it runs.
struct TxnState {
  std::vector<uint32_t> before_state;  // per client slot
  DeleteSet delete_set;                // by client slot
  // branch -> keys changed (kNone: the list part), repeats allowed
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> changed;
  std::unordered_map<uint32_t, size_t> changed_position;
  std::vector<ItemId> merge_structs;
  bool local = true;

  uint32_t before(uint32_t client) const { return client < before_state.size() ? before_state[client] : 0; }
};

class Store {
 public:
  Store();

  // Items.
  Item& item(uint32_t i) { return items_[i]; }
  const Item& item(uint32_t i) const { return items_[i]; }
  uint32_t new_item(const Item& proto);

  // Clients.
  uint32_t client_slot(uint64_t client);
  uint64_t client_id(uint32_t slot) const { return clients_[slot].client; }
  size_t client_count() const { return clients_.size(); }
  const ClientStructs& structs(uint32_t slot) const { return clients_[slot]; }
  uint32_t state(uint32_t slot) const;
  // The clocks of the client's deleted structs, kept as they are deleted.
  const JoinedRanges& deleted(uint32_t slot) const { return deleted_[slot]; }

  // Finding structs by id.
  size_t find_index(uint32_t slot, uint32_t clock) const;
  uint32_t find(ItemId id) const;  // kNone when absent
  uint32_t clean_start(TxnState& txn, ItemId id);
  uint32_t clean_end(TxnState& txn, ItemId id);

  // Branches and keys.
  Branch& branch(uint32_t b) { return branches_[b]; }
  const Branch& branch(uint32_t b) const { return branches_[b]; }
  uint32_t new_branch(TypeKind kind, uint32_t name);
  uint32_t root(std::string_view name);  // get or create
  uint32_t find_root(std::string_view name) const;
  // The last item of the branch's list part, deleted or not; kNone when empty.
  uint32_t list_tail(uint32_t b);
  // Whether the type was deleted (or collected after deletion).
  bool branch_deleted(uint32_t b) const;
  // The item holding a live type: kNone for a root or a collected type.
  uint32_t live_owner(uint32_t b) const { return branches_[b].collected ? kNone : branches_[b].item; }
  Interner& keys() { return keys_; }
  const Interner& keys() const { return keys_; }

  // Content pools.
  ValuePool& any_pool() { return any_pool_; }
  const ValuePool& any_pool() const { return any_pool_; }
  std::vector<std::string>& json_pool() { return json_pool_; }
  const std::vector<std::string>& json_pool() const { return json_pool_; }
  std::u16string& text_pool() { return text_pool_; }
  const std::u16string& text_pool() const { return text_pool_; }
  std::vector<Opaque>& opaque_pool() { return opaque_pool_; }
  const std::vector<Opaque>& opaque_pool() const { return opaque_pool_; }
  std::vector<ComputedRun>& computed_pool() { return computed_pool_; }
  // Value `index` of an Any item, pooled or computed.
  Any any_at(const Item& it, uint32_t index) const;
  // The content of an Any item's values from `offset` on, for a part split off.
  uint32_t any_content_from(const Item& it, uint32_t offset);

  // Integration (Yjs's YATA rules) and the changes that follow it.
  void integrate(TxnState& txn, uint32_t item, uint32_t offset);
  // Integration of a map item whose key the map does not hold yet, written
  // locally: there is nothing to order it against.
  void integrate_new_key(TxnState& txn, uint32_t item);
  void integrate_gc(uint32_t slot, uint32_t clock, uint32_t length);
  void delete_item(TxnState& txn, uint32_t item);
  uint32_t split(TxnState& txn, uint32_t item, uint32_t diff);
  void add_changed(TxnState& txn, uint32_t branch, uint32_t key);

  // End of a transaction: garbage collection and merging of neighbours.
  void gc_delete_set(const DeleteSet& ds);
  void merge_delete_set(const DeleteSet& ds);
  void merge_after(const TxnState& txn);

  // Redone links kept for the undo manager.
  std::unordered_map<uint32_t, ItemId>& redone() { return redone_; }

 private:
  void add_struct(uint32_t item);
  void finish_integration(TxnState& txn, uint32_t item);
  void gc_item(uint32_t item, bool parent_gcd);
  void gc_content(uint32_t item);
  void delete_content(TxnState& txn, uint32_t item);
  bool merge_with(uint32_t left, uint32_t right);
  size_t merge_with_lefts(uint32_t slot, size_t pos);
  bool same_origin(const Item& a, const Item& b) const;
  // The item after which `self` goes among the concurrent items from `o` on.
  uint32_t resolve_conflict(uint32_t self, uint32_t left, uint32_t o) const;
  void free_item(uint32_t i);
  void mark_deleted(const Item& it) { deleted_[it.id.client].add(it.id.clock, it.length); }

  ChunkedVector<Item> items_;
  std::vector<uint32_t> free_items_;
  std::vector<ClientStructs> clients_;
  std::vector<JoinedRanges> deleted_;  // per client slot
  std::unordered_map<uint64_t, uint32_t> client_slots_;
  ChunkedVector<Branch> branches_;
  std::unordered_map<uint32_t, uint32_t> roots_;  // name -> branch
  Interner keys_;
  ValuePool any_pool_;
  std::vector<std::string> json_pool_;
  std::u16string text_pool_;
  std::vector<Opaque> opaque_pool_;
  std::vector<ComputedRun> computed_pool_;
  std::unordered_map<uint32_t, ItemId> redone_;
};

// Content helpers shared by integration, encoding and reading.
bool is_countable(ContentKind kind);

// Appends a copy of `length` pooled values from `start` to the same pool and
// returns where the copy starts.
template <class Pool>
uint32_t append_copy(Pool& pool, uint32_t start, uint32_t length) {
  uint32_t at = static_cast<uint32_t>(pool.size());
  for (uint32_t k = 0; k < length; ++k) pool.push_back(typename Pool::value_type(pool[start + k]));
  return at;
}

}  // namespace zem::ydoc::detail
