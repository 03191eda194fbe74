// Integration of items (Yjs's YATA rules), splitting and deletion.

#include "platform/ydoc/src/store.hpp"

#include <algorithm>
#include <optional>

namespace zem::ydoc::detail {

uint32_t Store::split(TxnState& txn, uint32_t left_index, uint32_t diff) {
  Item right = items_[left_index];
  Item& left = items_[left_index];
  right.id.clock += diff;
  right.length = left.length - diff;
  right.left = left_index;
  right.origin = {left.id.client, left.id.clock + diff - 1};
  right.flags |= kHasOrigin;
  right.flags &= ~kKeep;
  if (left.keep()) right.flags |= kKeep;
  switch (left.kind) {
    case ContentKind::Any:
      right.content = any_content_from(left, diff);
      break;
    case ContentKind::Json:
      right.content = left.content + diff;
      break;
    case ContentKind::String: {
      right.content = left.content + diff;
      // A surrogate pair cut in two becomes two replacement characters.
      char16_t& last = text_pool_[left.content + diff - 1];
      if (last >= 0xd800 && last <= 0xdbff) {
        last = 0xfffd;
        text_pool_[right.content] = 0xfffd;
      }
      break;
    }
    default:
      break;
  }
  left.length = diff;
  uint32_t right_index = new_item(right);
  Item& l = items_[left_index];
  if (auto redone = redone_.find(left_index); redone != redone_.end()) {
    redone_[right_index] = {redone->second.client, redone->second.clock + diff};
  }
  l.right = right_index;
  if (right.right != kNone) items_[right.right].left = right_index;
  txn.merge_structs.push_back(right.id);
  if (right.parent_sub != kNone && right.right == kNone && right.parent != kNone) {
    branches_[right.parent].set(right.parent_sub, right_index);
  }
  auto& list = clients_[right.id.client].items;
  size_t pos = find_index(right.id.client, l.id.clock);
  list.insert(list.begin() + static_cast<ptrdiff_t>(pos) + 1, right_index);
  return right_index;
}

uint32_t Store::clean_start(TxnState& txn, ItemId id) {
  uint32_t found = clients_[id.client].items[find_index(id.client, id.clock)];
  const Item& it = items_[found];
  if (it.id.clock < id.clock && it.kind != ContentKind::Gc) return split(txn, found, id.clock - it.id.clock);
  return found;
}

uint32_t Store::clean_end(TxnState& txn, ItemId id) {
  uint32_t found = clients_[id.client].items[find_index(id.client, id.clock)];
  const Item& it = items_[found];
  if (id.clock != it.id.clock + it.length - 1 && it.kind != ContentKind::Gc) split(txn, found, id.clock - it.id.clock + 1);
  return found;
}

void Store::add_changed(TxnState& txn, uint32_t b, uint32_t key) {
  if (branches_[b].collected) return;
  uint32_t owner = branches_[b].item;
  if (owner != kNone) {
    const Item& it = items_[owner];
    if (!(it.id.clock < txn.before(it.id.client) && !it.deleted())) return;
  }
  auto [at, fresh] = txn.changed_position.try_emplace(b, txn.changed.size());
  if (fresh) txn.changed.emplace_back(b, std::vector<uint32_t>{});
  auto& keys = txn.changed[at->second].second;
  if (keys.empty() || keys.back() != key) keys.push_back(key);
}

bool Store::same_origin(const Item& a, const Item& b) const {
  if (a.has_origin() != b.has_origin()) return false;
  return !a.has_origin() || a.origin == b.origin;
}

void Store::integrate_gc(uint32_t slot, uint32_t clock, uint32_t length) {
  Item gc;
  gc.id = {slot, clock};
  gc.length = length;
  gc.kind = ContentKind::Gc;
  gc.flags = kDeleted;
  mark_deleted(gc);
  add_struct(new_item(gc));
}

uint32_t Store::resolve_conflict(uint32_t self, uint32_t left, uint32_t o) const {
  std::unordered_set<uint32_t> conflicting, before_origin;
  while (o != kNone && o != items_[self].right) {
    const Item& oi = items_[o];
    const Item& mi = items_[self];
    before_origin.insert(o);
    conflicting.insert(o);
    if (same_origin(mi, oi)) {
      if (client_id(oi.id.client) < client_id(mi.id.client)) {
        left = o;
        conflicting.clear();
      } else if (mi.has_right_origin() == oi.has_right_origin() &&
                 (!mi.has_right_origin() || mi.right_origin == oi.right_origin)) {
        break;
      }
    } else if (oi.has_origin() && before_origin.count(find(oi.origin))) {
      if (!conflicting.count(find(oi.origin))) {
        left = o;
        conflicting.clear();
      }
    } else {
      break;
    }
    o = oi.right;
  }
  return left;
}

void Store::integrate(TxnState& txn, uint32_t self, uint32_t offset) {
  if (offset > 0) {
    Item& it = items_[self];
    it.id.clock += offset;
    uint32_t left = clean_end(txn, {it.id.client, it.id.clock - 1});
    Item& me = items_[self];
    me.left = left;
    me.origin = items_[left].last_id();
    me.flags |= kHasOrigin;
    if (me.kind == ContentKind::Any) me.content = any_content_from(me, offset);
    if (me.kind == ContentKind::Json || me.kind == ContentKind::String) me.content += offset;
    me.length -= offset;
  }
  Item& me = items_[self];
  if (me.parent == kNone) {
    integrate_gc(me.id.client, me.id.clock, me.length);
    free_item(self);
    return;
  }
  uint32_t parent = me.parent;
  // The oldest item of this map key (the list's start for list items), looked up once.
  std::optional<uint32_t> first_cache;
  auto first = [&]() {
    if (!first_cache) {
      const Item& it = items_[self];
      uint32_t f = branches_[parent].start;
      if (it.parent_sub != kNone) {
        f = branches_[parent].find(it.parent_sub);
        while (f != kNone && items_[f].left != kNone) f = items_[f].left;
      }
      first_cache = f;
    }
    return *first_cache;
  };
  bool needs_search = (me.left == kNone && (me.right == kNone || items_[me.right].left != kNone)) ||
                      (me.left != kNone && items_[me.left].right != me.right);
  if (needs_search) {
    uint32_t left = me.left;
    uint32_t o = left != kNone ? items_[left].right : first();
    if (o != kNone && o != me.right) left = resolve_conflict(self, left, o);
    items_[self].left = left;
  }
  Item& m = items_[self];
  if (m.left != kNone) {
    m.right = items_[m.left].right;
    items_[m.left].right = self;
  } else {
    uint32_t r = first();
    if (m.parent_sub == kNone) branches_[parent].start = self;
    m.right = r;
  }
  if (m.right != kNone) {
    items_[m.right].left = self;
  } else if (m.parent_sub != kNone) {
    branches_[parent].set(m.parent_sub, self);
    if (m.left != kNone) delete_item(txn, m.left);
  }
  Item& n = items_[self];
  if (n.parent_sub == kNone && n.countable() && !n.deleted()) branches_[parent].length += n.length;
  finish_integration(txn, self);
}

void Store::integrate_new_key(TxnState& txn, uint32_t self) {
  const Item& me = items_[self];
  branches_[me.parent].add_new(me.parent_sub, self);
  finish_integration(txn, self);
}

void Store::finish_integration(TxnState& txn, uint32_t self) {
  Item& n = items_[self];
  add_struct(self);
  if (n.kind == ContentKind::Type) {
    branches_[n.content].item = self;
    branches_[n.content].owner_id = n.id;
  }
  add_changed(txn, n.parent, n.parent_sub);
  const Item& fin = items_[self];
  // Deleted content arrives deleted, as in Yjs, even where the update's delete set leaves it out.
  if (branch_deleted(fin.parent) || (fin.parent_sub != kNone && fin.right != kNone) ||
      fin.kind == ContentKind::Deleted)
    delete_item(txn, self);
}

void Store::delete_item(TxnState& txn, uint32_t i) {
  Item& it = items_[i];
  if (it.deleted()) return;
  if (it.countable() && it.parent_sub == kNone) branches_[it.parent].length -= it.length;
  it.flags |= kDeleted;
  mark_deleted(it);
  txn.delete_set.add(it.id.client, it.id.clock, it.length);
  add_changed(txn, it.parent, it.parent_sub);
  delete_content(txn, i);
}

void Store::delete_content(TxnState& txn, uint32_t i) {
  if (items_[i].kind != ContentKind::Type) return;
  uint32_t b = items_[i].content;
  auto children_of = [&](uint32_t child) {
    const Item& c = items_[child];
    if (!c.deleted()) {
      delete_item(txn, child);
    } else if (c.id.clock < txn.before(c.id.client)) {
      txn.merge_structs.push_back(c.id);
    }
  };
  for (uint32_t c = branches_[b].start; c != kNone; c = items_[c].right) children_of(c);
  for (size_t k = 0; k < branches_[b].entries.size(); ++k) children_of(branches_[b].entries[k].second);
  if (auto found = txn.changed_position.find(b); found != txn.changed_position.end()) {
    txn.changed[found->second].second.clear();
    txn.changed[found->second].first = kNone;
    txn.changed_position.erase(found);
  }
}

}  // namespace zem::ydoc::detail
