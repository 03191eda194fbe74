// The end of a transaction: garbage collection of deleted content and
// merging of neighbouring structs, in Yjs's order so encodings match.

#include "platform/ydoc/src/store.hpp"

#include <algorithm>

namespace zem::ydoc::detail {
namespace {

// Copies the contents of two items, side by side, to the end of `pool` and
// returns where the copy starts (for merging items whose contents are apart).
template <class Pool>
uint32_t append_joined(Pool& pool, const Item& l, const Item& r) {
  uint32_t at = append_copy(pool, l.content, l.length);
  append_copy(pool, r.content, r.length);
  return at;
}

}  // namespace

void Store::gc_content(uint32_t i) {
  Item& it = items_[i];
  switch (it.kind) {
    case ContentKind::Any:
      if (it.computed()) {
        computed_pool_[it.content].values.reset();
        break;
      }
      for (uint32_t k = 0; k < it.length; ++k) any_pool_.clear(it.content + k);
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
      branches_[b].collected = true;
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
    mark_deleted(gc);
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
      if (l.computed() || r.computed()) {
        // Computed values join only as one sequence's consecutive values.
        if (!(l.computed() && r.computed())) return false;
        const ComputedRun& a = computed_pool_[l.content];
        const ComputedRun& b = computed_pool_[r.content];
        if (a.values != b.values || a.first + l.length != b.first) return false;
        break;
      }
      if (l.content + l.length != r.content) l.content = append_joined(any_pool_, l, r);
      break;
    case ContentKind::Json:
      if (l.content + l.length != r.content) l.content = append_joined(json_pool_, l, r);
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
  // The list's remembered end stays on an item that is still there.
  if (r.parent != kNone && r.parent_sub == kNone && branches_[r.parent].tail == ri) branches_[r.parent].tail = li;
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
