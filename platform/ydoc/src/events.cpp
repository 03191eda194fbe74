#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/ydoc/src/doc_state.hpp"

namespace zem::ydoc::detail {

namespace {

class EventBuilder {
 public:
  EventBuilder(const Store& store, const TxnState& txn) : store_(store), txn_(txn) {}

  bool adds(const Item& it) const { return it.id.clock >= txn_.before(it.id.client); }
  bool deletes(const Item& it) const { return txn_.delete_set.contains(it.id.client, it.id.clock); }

  Event build(uint32_t branch, const std::vector<uint32_t>& keys) const {
    const Branch& b = store_.branch(branch);
    Event e;
    e.kind = b.kind == TypeKind::Map ? EventKind::Map : b.kind == TypeKind::Array ? EventKind::Array : EventKind::Other;
    if (e.kind == EventKind::Other) return e;
    std::unordered_set<uint32_t> seen;
    for (uint32_t key : keys) {
      if (!seen.insert(key).second) continue;
      if (key == kNone) {
        e.delta = delta(b);
      } else if (auto change = key_change(b, key)) {
        e.keys.push_back(std::move(*change));
      }
    }
    return e;
  }

  std::vector<PathElement> path(uint32_t from_root, uint32_t branch) const {
    std::vector<PathElement> out;
    while (branch != from_root && store_.branch(branch).item != kNone) {
      const Item& it = store_.item(store_.branch(branch).item);
      if (it.parent_sub != kNone) {
        out.emplace_back(std::string(store_.keys().at(it.parent_sub)));
      } else {
        uint32_t index = 0;
        for (uint32_t c = store_.branch(it.parent).start; c != kNone && c != store_.branch(branch).item; c = store_.item(c).right) {
          if (!store_.item(c).deleted() && store_.item(c).countable()) index += store_.item(c).length;
        }
        out.emplace_back(index);
      }
      branch = it.parent;
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  std::optional<KeyChange> key_change(const Branch& b, uint32_t key) const {
    uint32_t i = b.find(key);
    if (i == kNone) return std::nullopt;
    const Item& it = store_.item(i);
    KeyChange change{std::string(store_.keys().at(key)), KeyAction::Insert, {}, {}};
    if (adds(it)) {
      uint32_t prev = it.left;
      while (prev != kNone && adds(store_.item(prev))) prev = store_.item(prev).left;
      bool prev_deleted = prev != kNone && deletes(store_.item(prev));
      if (deletes(it)) {
        if (!prev_deleted) return std::nullopt;
        change.action = KeyAction::Delete;
        change.old_value = last_value(prev);
      } else {
        change.action = prev_deleted ? KeyAction::Update : KeyAction::Insert;
        if (prev_deleted) change.old_value = last_value(prev);
        change.new_value = last_value(i);
      }
    } else {
      if (!deletes(it)) return std::nullopt;
      change.action = KeyAction::Delete;
      change.old_value = last_value(i);
    }
    return change;
  }

  Value last_value(uint32_t i) const { return value_at(store_, i, store_.item(i).length - 1); }

  std::vector<ArrayDelta> delta(const Branch& b) const {
    std::vector<ArrayDelta> out;
    auto op = [&](ArrayDelta::Op kind) -> ArrayDelta& {
      if (out.empty() || out.back().op != kind) out.push_back({kind, 0, {}});
      return out.back();
    };
    for (uint32_t i = b.start; i != kNone; i = store_.item(i).right) {
      const Item& it = store_.item(i);
      if (it.deleted()) {
        if (deletes(it) && !adds(it)) op(ArrayDelta::Op::Delete).count += it.length;
      } else if (adds(it)) {
        auto& insert = op(ArrayDelta::Op::Insert);
        if (it.countable()) {
          insert.count += it.length;
          for (uint32_t k = 0; k < it.length; ++k) insert.inserted.push_back(value_at(store_, i, k));
        }
      } else {
        op(ArrayDelta::Op::Retain).count += it.length;
      }
    }
    if (!out.empty() && out.back().op == ArrayDelta::Op::Retain) out.pop_back();
    return out;
  }

  const Store& store_;
  const TxnState& txn_;
};

}  // namespace

void dispatch_events(DocState& doc, TxnState& txn, const Txn& view) {
  std::vector<DocState::Observers::Entry> observers;
  {
    std::lock_guard lock(doc.observers->mutex);
    observers = doc.observers->list;
  }
  if (observers.empty()) return;
  const Store& store = doc.store;
  auto deleted = [&](uint32_t branch) { return store.branch_deleted(branch); };
  EventBuilder builder(store, txn);
  std::vector<std::pair<uint32_t, Event>> events;  // target, event
  std::vector<std::pair<uint32_t, std::vector<size_t>>> by_ancestor;
  std::unordered_map<uint32_t, size_t> ancestor_position;
  for (const auto& [branch, keys] : txn.changed) {
    if (branch == kNone || deleted(branch)) continue;
    size_t e = events.size();
    events.emplace_back(branch, builder.build(branch, keys));
    for (uint32_t type = branch;;) {
      auto [at, fresh] = ancestor_position.try_emplace(type, by_ancestor.size());
      if (fresh) by_ancestor.emplace_back(type, std::vector<size_t>{});
      by_ancestor[at->second].second.push_back(e);
      uint32_t owner = store.branch(type).item;
      if (owner == kNone) break;
      type = store.item(owner).parent;
    }
  }
  for (const auto& [type, indexes] : by_ancestor) {
    if (deleted(type)) continue;
    bool observed = std::any_of(observers.begin(), observers.end(), [&](const auto& o) { return o.branch == type; });
    if (!observed) continue;
    std::vector<Event> batch;
    for (size_t e : indexes) {
      if (deleted(events[e].first)) continue;
      Event copy = events[e].second;
      copy.path = builder.path(type, events[e].first);
      batch.push_back(std::move(copy));
    }
    std::stable_sort(batch.begin(), batch.end(), [](const Event& a, const Event& b) { return a.path.size() < b.path.size(); });
    for (const auto& o : observers) {
      if (o.branch == type) (*o.callback)(view, batch);
    }
  }
}

}  // namespace zem::ydoc::detail
