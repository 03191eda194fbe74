#include "platform/ydoc/src/doc_state.hpp"
#include "platform/ydoc/src/update_data.hpp"

namespace zem::ydoc {

using detail::ContentKind;
using detail::Item;
using detail::kNone;
using detail::TypeKind;

Item detail::fresh_item(DocState& doc, uint32_t parent, uint32_t parent_sub, uint32_t left, uint32_t right) {
  auto& store = doc.store;
  Item it;
  it.id = {doc.client_slot, store.state(doc.client_slot)};
  it.parent = parent;
  it.parent_sub = parent_sub;
  it.left = left;
  it.right = right;
  if (left != kNone) {
    it.origin = store.item(left).last_id();
    it.flags |= kHasOrigin;
  }
  if (right != kNone) {
    it.right_origin = store.item(right).id;
    it.flags |= kHasRightOrigin;
  }
  return it;
}

namespace {

using detail::fresh_item;

uint32_t integrate_new(detail::DocState& doc, Item it) {
  if (detail::is_countable(it.kind)) it.flags |= detail::kCountable;
  uint32_t i = doc.store.new_item(it);
  // A map item without a left neighbour is the first for its key.
  if (it.parent_sub != kNone && it.left == kNone) {
    doc.store.integrate_new_key(*doc.txn, i);
  } else {
    doc.store.integrate(*doc.txn, i, 0);
  }
  return i;
}

// Moves the values into the pool as one item's content.
uint32_t insert_any(detail::DocState& doc, Item it, std::span<Any> values) {
  auto& pool = doc.store.any_pool();
  it.kind = ContentKind::Any;
  it.content = static_cast<uint32_t>(pool.size());
  it.length = static_cast<uint32_t>(values.size());
  for (Any& value : values) pool.push_back(std::move(value));
  return integrate_new(doc, it);
}

uint32_t insert_bytes(detail::DocState& doc, Item it, Bytes bytes) {
  auto& pool = doc.store.opaque_pool();
  it.kind = ContentKind::Binary;
  it.content = static_cast<uint32_t>(pool.size());
  it.length = 1;
  pool.push_back({std::move(bytes.data), {}, {}});
  return integrate_new(doc, it);
}

uint32_t insert_type(detail::DocState& doc, Item it, TypeKind kind) {
  it.kind = ContentKind::Type;
  it.length = 1;
  it.content = doc.store.new_branch(kind, kNone);
  return integrate_new(doc, it);
}

// Inserts after `left` the way Yjs does: runs of plain values share one item,
// byte strings get their own.
uint32_t insert_after(detail::DocState& doc, uint32_t parent, uint32_t left, std::vector<Any>& values) {
  auto& store = doc.store;
  uint32_t right = left == kNone ? store.branch(parent).start : store.item(left).right;
  size_t run = 0;
  for (size_t k = 0; k <= values.size(); ++k) {
    bool bytes = k < values.size() && std::holds_alternative<Bytes>(values[k].value);
    if ((k == values.size() || bytes) && run < k) {
      left = insert_any(doc, fresh_item(doc, parent, kNone, left, right), std::span(values).subspan(run, k - run));
    }
    if (bytes) {
      left = insert_bytes(doc, fresh_item(doc, parent, kNone, left, right), std::get<Bytes>(std::move(values[k].value)));
      run = k + 1;
    }
  }
  return left;
}

// The item after which a list insertion at `index` goes, splitting if needed.
uint32_t item_before(detail::DocState& doc, uint32_t parent, uint32_t index) {
  auto& store = doc.store;
  if (index == 0) return kNone;
  // An append goes after the last live countable item: found from the list's
  // end, so that appending does not walk the whole list.
  if (index == store.branch(parent).length) {
    uint32_t n = store.list_tail(parent);
    while (n != kNone && (store.item(n).deleted() || !store.item(n).countable())) n = store.item(n).left;
    return n;
  }
  uint32_t n = store.branch(parent).start;
  for (; n != kNone; n = store.item(n).right) {
    const Item& it = store.item(n);
    if (it.deleted() || !it.countable()) continue;
    if (index <= it.length) {
      if (index < it.length) store.clean_start(*doc.txn, {it.id.client, it.id.clock + index});
      break;
    }
    index -= it.length;
  }
  return n;
}

void fill_map(WriteTxn& txn, detail::Store& store, MapRef map, std::vector<std::pair<std::string, Any>>& entries) {
  store.branch(map.branch).entries.reserve(entries.size());
  for (auto& [key, value] : entries) txn.set(map, key, std::move(value));
}

}  // namespace

WriteTxn::WriteTxn(detail::DocState* state, std::optional<std::string> origin, const void* owner, bool wait) : Txn(state) {
  if (wait) {
    state_->lock.lock();
  } else if (!state_->lock.try_lock()) {
    return;
  }
  locked_ = true;
  auto& store = state_->store;
  state_->txn = std::make_unique<detail::TxnState>();
  state_->txn->before_state.resize(store.client_count());
  for (uint32_t slot = 0; slot < store.client_count(); ++slot) state_->txn->before_state[slot] = store.state(slot);
  state_->origin = std::move(origin);
  state_->origin_owner = owner;
}

WriteTxn::WriteTxn(WriteTxn&& other) noexcept : Txn(other.state_), locked_(std::exchange(other.locked_, false)) {}

WriteTxn::~WriteTxn() { commit(); }

MapRef WriteTxn::root_map(std::string_view name) { return {state_->store.root(name)}; }

MapKey WriteTxn::key(std::string_view text) { return {state_->store.keys().intern(text)}; }

// A new item for the key, after the key's current item if it has one.
static Item map_item(detail::DocState& doc, MapRef map, MapKey key) {
  return fresh_item(doc, map.branch, key.id, doc.store.branch(map.branch).find(key.id), kNone);
}

void WriteTxn::set(MapRef map, std::string_view key, Any value) { set(map, this->key(key), std::move(value)); }

void WriteTxn::set(MapRef map, MapKey key, Any value) {
  Item it = map_item(*state_, map, key);
  if (auto* bytes = std::get_if<Bytes>(&value.value)) {
    insert_bytes(*state_, it, std::move(*bytes));
    return;
  }
  insert_any(*state_, it, std::span(&value, 1));
}

MapRef WriteTxn::insert_map(MapRef map, std::string_view key, std::vector<std::pair<std::string, Any>> entries) {
  return insert_map(map, this->key(key), std::move(entries));
}

MapRef WriteTxn::insert_map(MapRef map, MapKey key, std::vector<std::pair<std::string, Any>> entries) {
  auto& store = state_->store;
  uint32_t i = insert_type(*state_, map_item(*state_, map, key), TypeKind::Map);
  MapRef child{store.item(i).content};
  fill_map(*this, store, child, entries);
  return child;
}

ArrayRef WriteTxn::insert_array(MapRef map, std::string_view key) {
  uint32_t i = insert_type(*state_, map_item(*state_, map, this->key(key)), TypeKind::Array);
  return {state_->store.item(i).content};
}

Value WriteTxn::remove(MapRef map, std::string_view key) {
  auto& store = state_->store;
  uint32_t k = store.keys().find(key);
  if (k == kNone) return {};
  uint32_t item = store.branch(map.branch).find(k);
  Value old = detail::value_of_entry(store, item);
  if (item != kNone) store.delete_item(*state_->txn, item);
  return old;
}

void WriteTxn::reserve(MapRef map, size_t keys) {
  state_->store.branch(map.branch).reserve_entries(keys);
  state_->store.keys().reserve(keys);
}

void WriteTxn::insert(ArrayRef array, uint32_t index, std::vector<Any> values) {
  insert_after(*state_, array.branch, item_before(*state_, array.branch, index), values);
}

MapRef WriteTxn::insert_map(ArrayRef array, uint32_t index, std::vector<std::pair<std::string, Any>> entries) {
  auto& store = state_->store;
  uint32_t left = item_before(*state_, array.branch, index);
  uint32_t right = left == kNone ? store.branch(array.branch).start : store.item(left).right;
  uint32_t i = insert_type(*state_, fresh_item(*state_, array.branch, kNone, left, right), TypeKind::Map);
  MapRef child{store.item(i).content};
  fill_map(*this, store, child, entries);
  return child;
}

void WriteTxn::insert_computed(ArrayRef array, uint32_t index, std::shared_ptr<const AnySequence> values,
                               uint64_t first, uint32_t count) {
  if (count == 0) return;
  auto& store = state_->store;
  const uint32_t left = item_before(*state_, array.branch, index);
  const uint32_t right = left == kNone ? store.branch(array.branch).start : store.item(left).right;
  Item it = fresh_item(*state_, array.branch, kNone, left, right);
  it.kind = ContentKind::Any;
  it.flags |= detail::kComputed;
  it.length = count;
  it.content = static_cast<uint32_t>(store.computed_pool().size());
  store.computed_pool().push_back({std::move(values), first});
  integrate_new(*state_, it);
}

void WriteTxn::push(ArrayRef array, std::vector<Any> values) {
  insert_after(*state_, array.branch, state_->store.list_tail(array.branch), values);
}

MapRef WriteTxn::push_map(ArrayRef array, std::vector<std::pair<std::string, Any>> entries) {
  auto& store = state_->store;
  uint32_t left = store.list_tail(array.branch);
  uint32_t i = insert_type(*state_, fresh_item(*state_, array.branch, kNone, left, kNone), TypeKind::Map);
  MapRef child{store.item(i).content};
  fill_map(*this, store, child, entries);
  return child;
}

std::expected<void, std::string> WriteTxn::remove(ArrayRef array, uint32_t index, uint32_t count) {
  auto& store = state_->store;
  auto& txn = *state_->txn;
  if (count == 0) return {};
  uint32_t n = store.branch(array.branch).start;
  for (; n != kNone && index > 0; n = store.item(n).right) {
    const Item& it = store.item(n);
    if (it.deleted() || !it.countable()) continue;
    if (index < it.length) store.clean_start(txn, {it.id.client, it.id.clock + index});
    index -= std::min(index, store.item(n).length);
  }
  while (count > 0 && n != kNone) {
    const Item& it = store.item(n);
    if (!it.deleted()) {
      if (count < it.length) store.clean_start(txn, {it.id.client, it.id.clock + count});
      store.delete_item(txn, n);
      count -= std::min(count, store.item(n).length);
    }
    n = store.item(n).right;
  }
  if (count > 0) return std::unexpected(std::string("Length exceeded!"));
  return {};
}

std::expected<void, std::string> WriteTxn::apply(Update update) {
  return detail::apply_update(state_->store, *state_->txn, state_->pending, std::move(*update.data_));
}

void WriteTxn::commit() {
  if (!locked_) return;
  locked_ = false;
  auto& doc = *state_;
  auto& txn = *doc.txn;
  txn.delete_set.sort_and_merge();
  detail::dispatch_events(doc, txn, *this);
  for (auto& [id, hook] : doc.after_txn) hook(doc, txn);
  doc.store.gc_delete_set(txn.delete_set);
  doc.store.merge_delete_set(txn.delete_set);
  doc.store.merge_after(txn);
  doc.txn.reset();
  doc.origin.reset();
  doc.origin_owner = nullptr;
  doc.lock.unlock();
}

}  // namespace zem::ydoc
