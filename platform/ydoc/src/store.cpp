#include "platform/ydoc/src/store.hpp"

#include <algorithm>

namespace zem::ydoc::detail {

bool is_countable(ContentKind kind) { return kind != ContentKind::Deleted && kind != ContentKind::Format && kind != ContentKind::Gc; }

uint32_t Branch::find(uint32_t key) const {
  if (index) {
    auto found = index->find(key);
    return found == index->end() ? kNone : entries[found->second].second;
  }
  for (const auto& [k, item] : entries)
    if (k == key) return item;
  return kNone;
}

void Branch::set(uint32_t key, uint32_t item) {
  if (index) {
    auto [at, fresh] = index->try_emplace(key, entries.size());
    if (fresh) {
      entries.emplace_back(key, item);
    } else {
      entries[at->second].second = item;
    }
    return;
  }
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = item;
      return;
    }
  }
  entries.emplace_back(key, item);
  if (entries.size() > 8) {
    index = std::make_unique<std::unordered_map<uint32_t, uint32_t>>();
    for (size_t i = 0; i < entries.size(); ++i) index->emplace(entries[i].first, i);
  }
}

void Branch::clear_entries() {
  entries.clear();
  index.reset();
}

size_t Interner::probe(std::string_view s, size_t hash) const {
  size_t mask = table_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint32_t id = table_[slot];
    if (id == kNone || (hashes_[id] == static_cast<uint32_t>(hash) && at(id) == s)) return slot;
  }
}

void Interner::grow() {
  std::vector<uint32_t> bigger(table_.size() * 2, kNone);
  size_t mask = bigger.size() - 1;
  for (uint32_t id = 0; id < hashes_.size(); ++id) {
    size_t slot = std::hash<std::string_view>()(at(id)) & mask;
    while (bigger[slot] != kNone) slot = (slot + 1) & mask;
    bigger[slot] = id;
  }
  table_ = std::move(bigger);
}

uint32_t Interner::intern(std::string_view s) {
  size_t hash = std::hash<std::string_view>()(s);
  size_t slot = probe(s, hash);
  if (table_[slot] != kNone) return table_[slot];
  uint32_t id = static_cast<uint32_t>(hashes_.size());
  arena_.append(s);
  offsets_.push_back(arena_.size());
  hashes_.push_back(static_cast<uint32_t>(hash));
  table_[slot] = id;
  if (hashes_.size() * 2 > table_.size()) grow();
  return id;
}

uint32_t Interner::find(std::string_view s) const {
  return table_[probe(s, std::hash<std::string_view>()(s))];
}

Store::Store() = default;

uint32_t Store::state(uint32_t slot) const {
  if (slot >= clients_.size() || clients_[slot].items.empty()) return 0;
  const Item& last = items_[clients_[slot].items.back()];
  return last.id.clock + last.length;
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

void Store::reserve_items(size_t more) {
  size_t needed = items_.size() + more;
  if (needed > items_.capacity()) items_.reserve(std::max(needed, items_.capacity() * 2));
}

void Store::free_item(uint32_t i) {
  items_[i] = Item{};
  free_items_.push_back(i);
}

uint32_t Store::client_slot(uint64_t client) {
  auto [at, fresh] = client_slots_.try_emplace(client, static_cast<uint32_t>(clients_.size()));
  if (fresh) clients_.push_back({client, {}});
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

uint32_t Store::new_branch(TypeKind kind, uint32_t name) {
  branches_.emplace_back();
  branches_.back().kind = kind;
  branches_.back().name = name;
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

void Store::add_changed(TxnState& txn, uint32_t b, uint32_t key) {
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
  add_struct(new_item(gc));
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
    if (me.kind == ContentKind::Any || me.kind == ContentKind::Json || me.kind == ContentKind::String) me.content += offset;
    me.length -= offset;
  }
  Item& me = items_[self];
  if (me.parent == kNone) {
    integrate_gc(me.id.client, me.id.clock, me.length);
    free_item(self);
    return;
  }
  uint32_t parent = me.parent;
  bool needs_search = (me.left == kNone && (me.right == kNone || items_[me.right].left != kNone)) ||
                      (me.left != kNone && items_[me.left].right != me.right);
  if (needs_search) {
    uint32_t left = me.left;
    uint32_t o;
    if (left != kNone) {
      o = items_[left].right;
    } else if (me.parent_sub != kNone) {
      o = branches_[parent].find(me.parent_sub);
      while (o != kNone && items_[o].left != kNone) o = items_[o].left;
    } else {
      o = branches_[parent].start;
    }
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
    items_[self].left = left;
  }
  Item& m = items_[self];
  if (m.left != kNone) {
    m.right = items_[m.left].right;
    items_[m.left].right = self;
  } else {
    uint32_t r;
    if (m.parent_sub != kNone) {
      r = branches_[parent].find(m.parent_sub);
      while (r != kNone && items_[r].left != kNone) r = items_[r].left;
    } else {
      r = branches_[parent].start;
      branches_[parent].start = self;
    }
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
  add_struct(self);
  if (n.kind == ContentKind::Type) branches_[n.content].item = self;
  add_changed(txn, parent, n.parent_sub);
  uint32_t owner = branches_[parent].item;
  const Item& fin = items_[self];
  if ((owner != kNone && items_[owner].deleted()) || (fin.parent_sub != kNone && fin.right != kNone)) delete_item(txn, self);
}

void Store::delete_item(TxnState& txn, uint32_t i) {
  Item& it = items_[i];
  if (it.deleted()) return;
  if (it.countable() && it.parent_sub == kNone) branches_[it.parent].length -= it.length;
  it.flags |= kDeleted;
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

void Store::gc_content(uint32_t i) {
  Item& it = items_[i];
  switch (it.kind) {
    case ContentKind::Any:
      for (uint32_t k = 0; k < it.length; ++k) any_pool_[it.content + k] = Any{};
      break;
    case ContentKind::Json:
      for (uint32_t k = 0; k < it.length; ++k) json_pool_[it.content + k].clear();
      break;
    case ContentKind::Binary:
    case ContentKind::Embed:
    case ContentKind::Format:
    case ContentKind::Doc:
      opaque_pool_[it.content] = Opaque{};
      break;
    case ContentKind::Type: {
      uint32_t b = it.content;
      for (uint32_t c = branches_[b].start; c != kNone;) {
        uint32_t next = items_[c].right;
        gc_item(c, true);
        c = next;
      }
      branches_[b].start = kNone;
      for (size_t k = 0; k < branches_[b].entries.size(); ++k) {
        for (uint32_t c = branches_[b].entries[k].second; c != kNone;) {
          uint32_t next = items_[c].left;
          gc_item(c, true);
          c = next;
        }
      }
      branches_[b].clear_entries();
      break;
    }
    default:
      break;
  }
}

void Store::gc_item(uint32_t i, bool parent_gcd) {
  gc_content(i);
  Item& it = items_[i];
  if (parent_gcd) {
    Item gc;
    gc.id = it.id;
    gc.length = it.length;
    gc.kind = ContentKind::Gc;
    gc.flags = kDeleted;
    it = gc;
  } else {
    it.kind = ContentKind::Deleted;
    it.content = 0;
  }
}

void Store::gc_delete_set(const DeleteSet& ds) {
  for (const auto& [slot, ranges] : ds.clients()) {
    const auto& list = clients_[slot].items;
    for (size_t r = ranges.size(); r-- > 0;) {
      uint64_t end = uint64_t(ranges[r].clock) + ranges[r].length;
      for (size_t si = find_index(slot, ranges[r].clock); si < list.size(); ++si) {
        uint32_t i = list[si];
        if (items_[i].id.clock >= end) break;
        const Item& it = items_[i];
        if (it.kind != ContentKind::Gc && it.deleted() && !it.keep()) gc_item(i, false);
      }
    }
  }
}

bool Store::merge_with(uint32_t li, uint32_t ri) {
  Item& l = items_[li];
  Item& r = items_[ri];
  if (l.kind == ContentKind::Gc || r.kind == ContentKind::Gc) {
    if (l.kind != r.kind) return false;
    l.length += r.length;
    return true;
  }
  if (!(r.has_origin() && r.origin == l.last_id() && l.right == ri)) return false;
  if (l.has_right_origin() != r.has_right_origin() || (l.has_right_origin() && l.right_origin != r.right_origin)) return false;
  if (l.id.client != r.id.client || l.id.clock + l.length != r.id.clock || l.deleted() != r.deleted()) return false;
  if (redone_.count(li) || redone_.count(ri) || l.kind != r.kind) return false;
  switch (l.kind) {
    case ContentKind::Deleted:
      break;
    case ContentKind::Any:
      if (l.content + l.length != r.content) {
        uint32_t at = static_cast<uint32_t>(any_pool_.size());
        for (uint32_t k = 0; k < l.length; ++k) any_pool_.push_back(any_pool_[l.content + k]);
        for (uint32_t k = 0; k < r.length; ++k) any_pool_.push_back(any_pool_[r.content + k]);
        l.content = at;
      }
      break;
    case ContentKind::Json:
      if (l.content + l.length != r.content) {
        uint32_t at = static_cast<uint32_t>(json_pool_.size());
        for (uint32_t k = 0; k < l.length; ++k) json_pool_.push_back(json_pool_[l.content + k]);
        for (uint32_t k = 0; k < r.length; ++k) json_pool_.push_back(json_pool_[r.content + k]);
        l.content = at;
      }
      break;
    case ContentKind::String:
      if (l.content + l.length != r.content) {
        uint32_t at = static_cast<uint32_t>(text_pool_.size());
        text_pool_.append(text_pool_, l.content, l.length);
        text_pool_.append(text_pool_, r.content, r.length);
        l.content = at;
      }
      break;
    default:
      return false;
  }
  if (r.keep()) l.flags |= kKeep;
  l.right = r.right;
  if (l.right != kNone) items_[l.right].left = li;
  l.length += r.length;
  return true;
}

size_t Store::merge_with_lefts(uint32_t slot, size_t pos) {
  auto& list = clients_[slot].items;
  size_t i = pos;
  for (; i > 0; --i) {
    uint32_t right = list[i], left = list[i - 1];
    const Item& l = items_[left];
    const Item& r = items_[right];
    if (l.deleted() != r.deleted() || (l.kind == ContentKind::Gc) != (r.kind == ContentKind::Gc)) break;
    if (!merge_with(left, right)) break;
    const Item& gone = items_[right];
    if (gone.kind != ContentKind::Gc && gone.parent_sub != kNone && gone.parent != kNone &&
        branches_[gone.parent].find(gone.parent_sub) == right) {
      branches_[gone.parent].set(gone.parent_sub, left);
    }
    free_item(right);
  }
  size_t merged = pos - i;
  if (merged) list.erase(list.begin() + static_cast<ptrdiff_t>(pos + 1 - merged), list.begin() + static_cast<ptrdiff_t>(pos + 1));
  return merged;
}

void Store::merge_delete_set(const DeleteSet& ds) {
  for (const auto& [slot, ranges] : ds.clients()) {
    auto& list = clients_[slot].items;
    for (size_t r = ranges.size(); r-- > 0;) {
      if (list.empty()) break;
      size_t last = find_index(slot, ranges[r].clock + ranges[r].length - 1);
      size_t si = std::min(list.size() - 1, last + 1);
      while (si > 0 && items_[list[si]].id.clock >= ranges[r].clock) {
        size_t step = 1 + merge_with_lefts(slot, si);
        if (step > si) break;
        si -= step;
      }
    }
  }
}

void Store::merge_after(const TxnState& txn) {
  for (uint32_t slot = 0; slot < clients_.size(); ++slot) {
    uint32_t before = txn.before(slot);
    if (before == state(slot)) continue;
    auto& list = clients_[slot].items;
    size_t first = std::max<size_t>(find_index(slot, before), 1);
    for (size_t i = list.size() - 1; i >= first && i < list.size();) {
      size_t merged = merge_with_lefts(slot, i);
      if (i < 1 + merged) break;
      i -= 1 + merged;
    }
  }
  for (size_t k = txn.merge_structs.size(); k-- > 0;) {
    ItemId id = txn.merge_structs[k];
    auto& list = clients_[id.client].items;
    if (list.empty()) continue;
    size_t pos = find_index(id.client, id.clock);
    if (pos + 1 < list.size() && merge_with_lefts(id.client, pos + 1) > 1) continue;
    if (pos > 0) merge_with_lefts(id.client, pos);
  }
}

}  // namespace zem::ydoc::detail
