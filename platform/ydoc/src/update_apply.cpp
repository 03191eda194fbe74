#include <algorithm>
#include <array>
#include <tuple>

#include "platform/base/src/try.hpp"
#include "platform/ydoc/src/sync.hpp"

namespace zem::ydoc::detail {

namespace {

using Result = std::expected<void, std::string>;

struct Refs {
  DecodedStructs structs;
  size_t next = 0;
  bool done = false;  // the rest moved to the pending structs
};

// Resolution of a struct's neighbours and parent against the store.
struct Placement {
  uint32_t left = kNone;
  uint32_t right = kNone;
  uint32_t parent = kNone;
  uint32_t parent_sub = kNone;
};

class Integrator {
 public:
  Integrator(Store& store, TxnState& txn) : store_(store), txn_(txn) {}

  // Integrates what it can; returns the structs that wait for missing ones.
  // Follows Yjs's order: highest client first, a stack for dependencies.
  std::expected<std::map<uint64_t, DecodedStructs>, std::string> run(
      std::map<uint64_t, Refs>& refs, ClockMap& missing) {
    std::map<uint64_t, DecodedStructs> rest;
    std::vector<uint64_t> order;
    for (auto& [client, r] : refs) order.push_back(client);
    using Head = std::pair<uint64_t, DecodedStruct*>;
    std::vector<Head> stack;
    auto add_stack_to_rest = [&] {
      for (auto& [client, s] : stack) {
        Refs& r = refs[client];
        auto& out = rest[client];
        if (!r.done) {
          for (size_t k = r.next; k < r.structs.size(); ++k) out.push_back(std::move(r.structs[k]));
          r.done = true;
        }
        out.push_back(std::move(*s));
        order.erase(std::remove(order.begin(), order.end(), client), order.end());
      }
      stack.clear();
    };
    auto update_missing = [&](uint64_t client, uint32_t clock) {
      auto [at, fresh] = missing.try_emplace(client, clock);
      if (!fresh && at->second > clock) at->second = clock;
    };
    auto has_next = [](const Refs& r) { return !r.done && r.next < r.structs.size(); };
    auto next_target = [&]() -> std::pair<uint64_t, Refs*> {
      while (!order.empty()) {
        Refs& r = refs[order.back()];
        if (has_next(r)) return {order.back(), &r};
        order.pop_back();
      }
      return {0, nullptr};
    };
    auto [current_client, current] = next_target();
    if (!current) return rest;
    Head head{current_client, &current->structs[current->next++]};
    for (;;) {
      auto [client, s] = head;
      if (!s->skip) {
        uint32_t slot = slot_of(client);
        uint32_t local = store_.state(slot);
        if (local < s->clock) {
          stack.push_back(head);
          update_missing(client, s->clock - 1);
          add_stack_to_rest();
        } else {
          auto missing_client = ZEM_TRY(find_missing(client, *s));
          if (missing_client) {
            stack.push_back(head);
            auto found = refs.find(*missing_client);
            if (found == refs.end() || !has_next(found->second)) {
              update_missing(*missing_client, store_.state(slot_of(*missing_client)));
              add_stack_to_rest();
            } else {
              head = {*missing_client, &found->second.structs[found->second.next++]};
              continue;
            }
          } else if (local - s->clock < s->length) {
            ZEM_TRY(integrate(slot, *s, local - s->clock));
          }
        }
      }
      if (!stack.empty()) {
        head = stack.back();
        stack.pop_back();
      } else if (current && has_next(*current)) {
        head = {current_client, &current->structs[current->next++]};
      } else {
        std::tie(current_client, current) = next_target();
        if (!current) break;
        head = {current_client, &current->structs[current->next++]};
      }
    }
    return rest;
  }

 private:
  // The store's slot for a client; runs of structs share one client, so the last is kept.
  uint32_t slot_of(uint64_t client) {
    if (client != last_client_ || last_slot_ == kNone) {
      last_client_ = client;
      last_slot_ = store_.client_slot(client);
    }
    return last_slot_;
  }

  // A root by name; runs of structs share one root, so the last is kept.
  uint32_t root(std::string_view name) {
    if (last_root_ == kNone || name != last_root_name_) {
      last_root_name_ = std::string(name);
      last_root_ = store_.root(name);
    }
    return last_root_;
  }

  // The client whose earlier structs this one needs, if any.
  std::expected<std::optional<uint64_t>, std::string> find_missing(uint64_t client, const DecodedStruct& s) {
    auto needs = [&](const std::optional<WireId>& id) {
      return id && id->client != client && id->clock >= store_.state(slot_of(id->client));
    };
    if (needs(s.origin)) return s.origin->client;
    if (needs(s.right_origin)) return s.right_origin->client;
    if (needs(s.parent_item)) return s.parent_item->client;
    return std::nullopt;
  }

  std::expected<uint32_t, std::string> existing(const WireId& id) {
    uint32_t slot = slot_of(id.client);
    if (id.clock >= store_.state(slot)) return std::unexpected(std::string("reference to a struct that does not exist"));
    return slot;
  }

  std::expected<Placement, std::string> place(const DecodedStruct& s) {
    Placement p;
    if (s.origin) {
      uint32_t slot = ZEM_TRY(existing(*s.origin));
      p.left = store_.clean_end(txn_, {slot, s.origin->clock});
    }
    if (s.right_origin) {
      uint32_t slot = ZEM_TRY(existing(*s.right_origin));
      p.right = store_.clean_start(txn_, {slot, s.right_origin->clock});
    }
    auto is_gc = [&](uint32_t i) { return i != kNone && store_.item(i).kind == ContentKind::Gc; };
    if (is_gc(p.left) || is_gc(p.right)) return p;
    if (s.origin || s.right_origin) {
      const Item& from = store_.item(p.left != kNone ? p.left : p.right);
      p.parent = from.parent;
      p.parent_sub = from.parent_sub;
      if (p.left != kNone && p.right != kNone &&
          (store_.item(p.right).parent != p.parent || store_.item(p.right).parent_sub != p.parent_sub)) {
        return std::unexpected(std::string("struct neighbours belong to different parents"));
      }
      return p;
    }
    if (s.parent_sub) p.parent_sub = s.key;
    if (s.parent_root) {
      p.parent = root(*s.parent_root);
      return p;
    }
    uint32_t slot = ZEM_TRY(existing(*s.parent_item));
    uint32_t parent = store_.find({slot, s.parent_item->clock});
    const Item& pi = store_.item(parent);
    if (pi.kind == ContentKind::Type) {
      p.parent = pi.content;
    } else if (pi.kind != ContentKind::Gc && !pi.deleted()) {
      return std::unexpected("block parent " + std::to_string(s.parent_item->client) + "#" + std::to_string(s.parent_item->clock) +
                             " must be deleted or shared ref type. Type: " + content_name(pi.kind));
    } else {
      p.parent = kNone;
    }
    return p;
  }

  static std::string content_name(ContentKind kind) {
    switch (kind) {
      case ContentKind::Json: return "JSON";
      case ContentKind::Binary: return "Binary";
      case ContentKind::String: return "String";
      case ContentKind::Embed: return "Embed";
      case ContentKind::Format: return "Format";
      case ContentKind::Any: return "Any";
      case ContentKind::Doc: return "Doc";
      default: return "Deleted";
    }
  }

  Result integrate(uint32_t slot, DecodedStruct& s, uint32_t offset) {
    if (s.kind == ContentKind::Gc) {
      store_.integrate_gc(slot, s.clock + offset, s.length - offset);
      return {};
    }
    Placement p = ZEM_TRY(place(s));
    Item it;
    it.id = {slot, s.clock};
    it.length = s.length;
    it.kind = s.kind;
    it.left = p.left;
    it.right = p.right;
    it.parent = p.parent;
    it.parent_sub = p.parent_sub;
    if (s.origin) {
      it.origin = p.left != kNone ? store_.item(p.left).last_id() : ItemId{slot_of(s.origin->client), s.origin->clock};
      it.flags |= kHasOrigin;
    }
    if (s.right_origin) {
      it.right_origin = p.right != kNone ? store_.item(p.right).id : ItemId{slot_of(s.right_origin->client), s.right_origin->clock};
      it.flags |= kHasRightOrigin;
    }
    if (is_countable(s.kind)) it.flags |= kCountable;
    if (p.parent != kNone) store_content(it, s);
    store_.integrate(txn_, store_.new_item(it), offset);
    return {};
  }

  void store_content(Item& it, DecodedStruct& s) {
    std::visit(
        [&](auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, Any>) {
            it.content = static_cast<uint32_t>(store_.any_pool().size());
            store_.any_pool().push_back(std::move(c));
          } else if constexpr (std::is_same_v<T, std::vector<Any>>) {
            it.content = static_cast<uint32_t>(store_.any_pool().size());
            for (Any& a : c) store_.any_pool().push_back(std::move(a));
          } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            it.content = static_cast<uint32_t>(store_.json_pool().size());
            for (std::string& v : c) store_.json_pool().push_back(std::move(v));
          } else if constexpr (std::is_same_v<T, std::u16string>) {
            it.content = static_cast<uint32_t>(store_.text_pool().size());
            store_.text_pool() += c;
          } else if constexpr (std::is_same_v<T, std::unique_ptr<Opaque>>) {
            it.content = static_cast<uint32_t>(store_.opaque_pool().size());
            store_.opaque_pool().push_back(std::move(*c));
          } else if constexpr (std::is_same_v<T, TypeContent>) {
            uint32_t name = c.name.empty() && c.kind != TypeKind::XmlElement && c.kind != TypeKind::XmlHook
                                ? kNone
                                : store_.keys().intern(c.name);
            it.content = store_.new_branch(c.kind, name);
          }
        },
        s.content);
  }

  Store& store_;
  TxnState& txn_;
  uint64_t last_client_ = 0;
  uint32_t last_slot_ = kNone;
  std::string last_root_name_;
  uint32_t last_root_ = kNone;
};

// Interns the structs' keys before they are integrated, a few structs ahead
// of the key table's slots, so that a large update's misses in the table
// overlap rather than follow one another.
void intern_keys(Interner& keys, std::vector<ClientBlocks>& clients) {
  constexpr size_t kAhead = 16;
  size_t keyed = 0;
  for (const ClientBlocks& blocks : clients)
    for (const DecodedStruct& s : blocks.structs) keyed += s.parent_sub && s.key == kNone;
  // Each may bring a new key: room for them all spares the table its regrowth.
  keys.reserve(keyed);
  std::array<std::pair<DecodedStruct*, uint32_t>, kAhead> ahead;  // a ring, by count queued
  size_t queued = 0;
  auto intern_queued = [&](size_t n) {
    auto [s, hash] = ahead[n % kAhead];
    s->key = keys.intern(*s->parent_sub, hash);
  };
  for (ClientBlocks& blocks : clients) {
    for (DecodedStruct& s : blocks.structs) {
      if (!s.parent_sub || s.key != kNone) continue;
      if (queued >= kAhead) intern_queued(queued - kAhead);
      uint32_t hash = Interner::hash(*s.parent_sub);
      keys.prefetch(hash);
      ahead[queued++ % kAhead] = {&s, hash};
    }
  }
  for (size_t n = queued - std::min(queued, kAhead); n < queued; ++n) intern_queued(n);
}

// Deletes what the store holds of `deletes`; returns the ranges beyond it.
DeleteSet apply_deletes(Store& store, TxnState& txn, const DeleteSet& deletes) {
  DeleteSet unapplied;
  for (const auto& [client, ranges] : deletes.clients()) {
    uint32_t slot = store.client_slot(client);
    uint32_t state = store.state(slot);
    for (const ClockRange& r : ranges) {
      uint32_t clock = r.clock;
      uint32_t end = clock + r.length;
      if (r.length == 0) continue;
      if (clock >= state) {
        unapplied.add(client, clock, r.length);
        continue;
      }
      if (state < end) unapplied.add(client, state, end - state);
      size_t index = store.find_index(slot, clock);
      uint32_t first = store.structs(slot).items[index];
      if (!store.item(first).deleted() && store.item(first).id.clock < clock) {
        store.split(txn, first, clock - store.item(first).id.clock);
        index++;
      }
      while (index < store.structs(slot).items.size()) {
        uint32_t i = store.structs(slot).items[index++];
        const Item& it = store.item(i);
        if (it.id.clock >= end) break;
        if (!it.deleted()) {
          if (end < it.id.clock + it.length) store.split(txn, i, end - it.id.clock);
          store.delete_item(txn, i);
        }
      }
    }
  }
  unapplied.sort_and_merge();
  return unapplied;
}

}  // namespace

std::expected<void, std::string> apply_update(Store& store, TxnState& txn, Pending& pending, UpdateData update) {
  txn.local = false;
  std::map<uint64_t, Refs> refs;
  intern_keys(store.keys(), update.clients);
  for (ClientBlocks& blocks : update.clients) {
    Refs& r = refs[blocks.client];
    if (r.structs.empty()) {
      r.structs = std::move(blocks.structs);
    } else {
      for (DecodedStruct& s : blocks.structs) r.structs.push_back(std::move(s));
    }
  }
  auto by_clock = [](const DecodedStruct& a, const DecodedStruct& b) { return a.clock < b.clock; };
  for (auto& [client, r] : refs) {
    if (!std::is_sorted(r.structs.begin(), r.structs.end(), by_clock)) std::stable_sort(r.structs.begin(), r.structs.end(), by_clock);
  }
  ClockMap missing;
  auto rest = ZEM_TRY(Integrator(store, txn).run(refs, missing));
  bool retry = false;
  for (auto [client, clock] : pending.missing) {
    if (clock < store.state(store.client_slot(client))) retry = true;
  }
  if (!rest.empty()) pending.sources.insert(pending.sources.end(), update.sources.begin(), update.sources.end());
  for (auto& [client, structs] : rest) {
    auto& into = pending.structs[client];
    for (DecodedStruct& s : structs) into.push_back(std::move(s));
    if (!std::is_sorted(into.begin(), into.end(), by_clock)) std::stable_sort(into.begin(), into.end(), by_clock);
  }
  for (auto [client, clock] : missing) {
    auto [at, fresh] = pending.missing.try_emplace(client, clock);
    if (!fresh && at->second > clock) at->second = clock;
  }
  DeleteSet rest_deletes = apply_deletes(store, txn, update.deletes);
  if (!pending.deletes.empty()) {
    DeleteSet older = std::move(pending.deletes);
    pending.deletes = apply_deletes(store, txn, older);
  }
  pending.deletes.merge_from(rest_deletes);
  if (retry) {
    UpdateData again;
    again.sources = std::move(pending.sources);
    pending.sources.clear();
    for (auto& [client, structs] : pending.structs) again.clients.push_back({client, std::move(structs)});
    pending.structs.clear();
    pending.missing.clear();
    return apply_update(store, txn, pending, std::move(again));
  }
  return {};
}

}  // namespace zem::ydoc::detail
