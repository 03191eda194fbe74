#include "platform/ydoc/src/undo.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "platform/ydoc/src/doc_state.hpp"

namespace zem::ydoc {

namespace detail {

namespace {

struct Step {
  DeleteSet deletions;   // by client slot
  DeleteSet insertions;  // by client slot
};

}  // namespace

class UndoState {
 public:
  UndoState(DocState& doc, UndoManager::Options options) : doc_(doc), options_(std::move(options)) {
    static std::atomic<uint64_t> next_hook = 1;
    hook_id_ = next_hook++;
    std::unique_lock lock(doc_.lock);
    doc_.after_txn.emplace_back(hook_id_, [this](DocState&, TxnState& txn) { capture(txn); });
  }

  ~UndoState() {
    std::unique_lock lock(doc_.lock);
    std::erase_if(doc_.after_txn, [&](const auto& h) { return h.first == hook_id_; });
  }

  DocState& doc() { return doc_; }
  std::mutex& mutex() { return mutex_; }
  size_t depth(bool undo) const {
    std::lock_guard lock(mutex_);
    return undo ? undo_stack_.size() : redo_stack_.size();
  }
  void reset_last_change() {
    std::lock_guard lock(mutex_);
    last_change_ = 0;
  }
  bool empty(bool undo) const { return depth(undo) == 0; }

  void set_mode(bool undoing, bool redoing) {
    undoing_ = undoing;
    redoing_ = redoing;
  }

  // Pops steps until one changes the document; yields whether one did.
  bool pop(TxnState& txn, bool undo) {
    std::unique_lock lock(mutex_);
    auto& stack = undo ? undo_stack_ : redo_stack_;
    bool performed = false;
    while (!stack.empty() && !performed) {
      Step step = std::move(stack.back());
      stack.pop_back();
      lock.unlock();
      performed = revert(txn, step);
      lock.lock();
    }
    return performed;
  }

 private:
  Store& store() { return doc_.store; }

  // Whether branch `b` is a scope root or lies, through live owners, under one.
  bool branch_in_scope(uint32_t b) {
    while (b != kNone) {
      for (MapRef root : options_.scope)
        if (root.branch == b) return true;
      uint32_t owner = store().live_owner(b);
      if (owner == kNone) return false;
      b = store().item(owner).parent;
    }
    return false;
  }

  bool in_scope(uint32_t item) { return branch_in_scope(store().item(item).parent); }

  void keep(uint32_t item, bool on) {
    while (item != kNone && store().item(item).keep() != on) {
      Item& it = store().item(item);
      it.flags ^= kKeep;
      item = it.parent == kNone ? kNone : store().live_owner(it.parent);
    }
  }

  // Calls `f` on every struct of the ranges, splitting items at range borders.
  template <class F>
  void each_struct(TxnState& txn, const DeleteSet& ds, F&& f) {
    for (const auto& [slot, ranges] : ds.clients()) {
      uint32_t client = static_cast<uint32_t>(slot);
      uint32_t state = store().state(client);
      for (const ClockRange& r : ranges) {
        if (r.clock >= state || r.length == 0) continue;
        uint32_t end = r.clock + r.length;
        store().clean_start(txn, {client, r.clock});
        size_t index = store().find_index(client, r.clock);
        for (;;) {
          uint32_t i = store().structs(client).items[index++];
          const Item& it = store().item(i);
          if (end < it.id.clock + it.length) store().clean_start(txn, {client, end});
          f(i);
          const auto& list = store().structs(client).items;
          if (index >= list.size() || store().item(list[index]).id.clock >= end) break;
        }
      }
    }
  }

  bool tracked(const DocState& doc) const {
    if (doc.origin_owner == this) return true;
    if (!doc.origin) return false;
    return std::find(options_.tracked_origins.begin(), options_.tracked_origins.end(), *doc.origin) != options_.tracked_origins.end();
  }

  bool touches_scope(const TxnState& txn) {
    for (const auto& [branch, keys] : txn.changed) {
      if (branch == kNone || store().branch_deleted(branch)) continue;
      if (branch_in_scope(branch)) return true;
    }
    return false;
  }

  void capture(TxnState& txn) {
    if (!touches_scope(txn) || !tracked(doc_)) return;
    std::lock_guard lock(mutex_);
    auto& stack = undoing_ ? redo_stack_ : undo_stack_;
    if (undoing_) {
      last_change_ = 0;
    } else if (!redoing_) {
      for (Step& step : redo_stack_) {
        each_struct(txn, step.deletions, [&](uint32_t i) {
          if (store().item(i).kind != ContentKind::Gc && in_scope(i)) keep(i, false);
        });
      }
      redo_stack_.clear();
    }
    DeleteSet insertions;
    for (uint32_t slot = 0; slot < store().client_count(); ++slot) {
      uint32_t before = txn.before(slot), after = store().state(slot);
      if (after > before) insertions.add(slot, before, after - before);
    }
    uint64_t now = options_.clock();
    if (last_change_ > 0 && now - last_change_ < options_.capture_window && !stack.empty() && !undoing_ && !redoing_) {
      stack.back().deletions.merge_from(txn.delete_set);
      stack.back().insertions.merge_from(insertions);
    } else {
      stack.push_back({txn.delete_set, std::move(insertions)});
    }
    if (!undoing_ && !redoing_) last_change_ = now;
    each_struct(txn, txn.delete_set, [&](uint32_t i) {
      if (store().item(i).kind != ContentKind::Gc && in_scope(i)) keep(i, true);
    });
  }

  std::optional<ItemId> redone(uint32_t item) {
    auto found = store().redone().find(item);
    if (found == store().redone().end()) return std::nullopt;
    return found->second;
  }

  bool deleted_by_stacks(ItemId id) {
    auto in = [&](const std::vector<Step>& stack) {
      return std::any_of(stack.begin(), stack.end(), [&](const Step& s) { return s.deletions.contains(id.client, id.clock); });
    };
    return in(undo_stack_) || in(redo_stack_);
  }

  // The item holding an item's parent type; kCollected when that type is gone.
  static constexpr uint32_t kCollected = kNone - 1;
  uint32_t parent_item(uint32_t item) {
    uint32_t parent = store().item(item).parent;
    if (parent == kNone || store().branch(parent).collected) return kCollected;
    return store().branch(parent).item;
  }

  uint32_t copy_content(Item& it, const Item& from) {
    auto& s = store();
    it.kind = from.kind;
    it.length = from.length;
    switch (from.kind) {
      case ContentKind::Any:
        if (from.computed()) {
          it.flags |= kComputed;
          s.computed_pool().push_back(s.computed_pool()[from.content]);
          it.content = static_cast<uint32_t>(s.computed_pool().size() - 1);
          break;
        }
        it.content = append_copy(s.any_pool(), from.content, from.length);
        break;
      case ContentKind::Json:
        it.content = append_copy(s.json_pool(), from.content, from.length);
        break;
      case ContentKind::String:
        it.content = static_cast<uint32_t>(s.text_pool().size());
        s.text_pool().append(std::u16string(s.text_pool(), from.content, from.length));
        break;
      case ContentKind::Binary:
      case ContentKind::Embed:
      case ContentKind::Format:
      case ContentKind::Doc:
        it.content = static_cast<uint32_t>(s.opaque_pool().size());
        s.opaque_pool().push_back(Opaque(s.opaque_pool()[from.content]));
        break;
      case ContentKind::Type: {
        const Branch& b = s.branch(from.content);
        TypeKind kind = b.kind;
        uint32_t name = b.name;
        it.content = s.new_branch(kind, name);
        break;
      }
      default:
        it.content = 0;
    }
    return it.content;
  }

  // Yjs's redoItem: brings back a deleted item as a new one at its old place.
  uint32_t redo_item(TxnState& txn, uint32_t item, const std::unordered_set<uint32_t>& redo_items, const DeleteSet& insertions) {
    if (auto r = redone(item)) return store().clean_start(txn, *r);
    uint32_t parent = parent_item(item);
    if (parent == kCollected) return kNone;
    if (parent != kNone && store().item(parent).deleted()) {
      if (!redone(parent) && (!redo_items.count(parent) || redo_item(txn, parent, redo_items, insertions) == kNone)) return kNone;
      while (auto r = redone(parent)) parent = store().clean_start(txn, *r);
    }
    uint32_t parent_type = parent == kNone ? store().item(item).parent : store().item(parent).content;
    uint32_t left = kNone, right = kNone;
    auto trace = [&](uint32_t at) {
      while (at != kNone && parent_item(at) != parent) {
        auto r = redone(at);
        at = r ? store().clean_start(txn, *r) : kNone;
      }
      return at;
    };
    const uint32_t sub = store().item(item).parent_sub;
    if (sub == kNone) {
      for (left = store().item(item).left; left != kNone; left = store().item(left).left) {
        uint32_t t = trace(left);
        if (t != kNone) {
          left = t;
          break;
        }
      }
      for (right = item; right != kNone; right = store().item(right).right) {
        uint32_t t = trace(right);
        if (t != kNone) {
          right = t;
          break;
        }
      }
    } else {
      if (store().item(item).right != kNone) {
        left = item;
        while (left != kNone && store().item(left).right != kNone) {
          uint32_t next = store().item(left).right;
          const Item& n = store().item(next);
          if (!(redone(next) || insertions.contains(n.id.client, n.id.clock) || deleted_by_stacks(n.id))) break;
          left = next;
          while (auto r = redone(left)) left = store().clean_start(txn, *r);
        }
        if (left != kNone && store().item(left).right != kNone) return kNone;  // a newer value from elsewhere wins
      } else {
        left = store().branch(parent_type).find(sub);
      }
      if (left != kNone && parent_item(left) != parent) left = store().branch(parent_type).find(sub);
    }
    Item fresh = fresh_item(doc_, parent_type, sub, left, right);
    Item from = store().item(item);
    copy_content(fresh, from);
    if (is_countable(fresh.kind)) fresh.flags |= kCountable;
    uint32_t created = store().new_item(fresh);
    store().redone()[item] = fresh.id;
    keep(created, true);
    store().integrate(txn, created, 0);
    return created;
  }

  bool revert(TxnState& txn, const Step& step) {
    std::vector<uint32_t> to_delete;
    std::vector<uint32_t> to_redo_order;
    std::unordered_set<uint32_t> to_redo;
    each_struct(txn, step.insertions, [&](uint32_t i) {
      if (store().item(i).kind == ContentKind::Gc) return;
      if (redone(i)) {
        // Follow the chain of redone copies to the live one.
        ItemId next = store().item(i).id;
        uint32_t at = i;
        uint32_t diff = 0;
        for (;;) {
          at = store().find(next);
          diff = next.clock - store().item(at).id.clock;
          auto r = redone(at);
          if (!r || store().item(at).kind == ContentKind::Gc) break;
          next = {r->client, r->clock + diff};
        }
        if (diff > 0) at = store().clean_start(txn, {store().item(at).id.client, store().item(at).id.clock + diff});
        i = at;
      }
      if (!store().item(i).deleted() && in_scope(i)) to_delete.push_back(i);
    });
    each_struct(txn, step.deletions, [&](uint32_t i) {
      const Item& it = store().item(i);
      if (it.kind != ContentKind::Gc && in_scope(i) && !step.insertions.contains(it.id.client, it.id.clock)) {
        if (to_redo.insert(i).second) to_redo_order.push_back(i);
      }
    });
    bool performed = false;
    for (uint32_t i : to_redo_order) performed = redo_item(txn, i, to_redo, step.insertions) != kNone || performed;
    for (size_t k = to_delete.size(); k-- > 0;) {
      store().delete_item(txn, to_delete[k]);
      performed = true;
    }
    return performed;
  }

  DocState& doc_;
  UndoManager::Options options_;
  uint64_t hook_id_ = 0;
  mutable std::mutex mutex_;
  std::vector<Step> undo_stack_;
  std::vector<Step> redo_stack_;
  uint64_t last_change_ = 0;
  bool undoing_ = false;
  bool redoing_ = false;
};

}  // namespace detail

UndoManager::UndoManager(Doc& doc, Options options)
    : state_(std::make_unique<detail::UndoState>(*doc.state_, std::move(options))) {}

UndoManager::~UndoManager() = default;

void UndoManager::reset_last_change() { state_->reset_last_change(); }

size_t UndoManager::undo_depth() const { return state_->depth(true); }
size_t UndoManager::redo_depth() const { return state_->depth(false); }

std::expected<bool, std::string> UndoManager::pop(bool undo) {
  detail::UndoState& state = *state_;
  if (state.empty(undo)) return false;
  WriteTxn txn(&state.doc(), std::nullopt, &state, false);
  if (!txn.locked()) {
    return std::unexpected(std::string(undo ? "undo" : "redo") +
                           " did not complete: the document is locked; is a document transaction active?");
  }
  state.set_mode(undo, !undo);
  bool performed = state.pop(*state.doc().txn, undo);
  txn.commit();
  state.set_mode(false, false);
  return performed;
}

std::expected<bool, std::string> UndoManager::undo() { return pop(true); }
std::expected<bool, std::string> UndoManager::redo() { return pop(false); }

}  // namespace zem::ydoc
