#include <algorithm>

#include "platform/base/src/try.hpp"
#include "platform/ydoc/src/sync.hpp"
#include "platform/ydoc/src/wire.hpp"

namespace zem::ydoc::detail {

namespace {

void write_id(WireWriter& out, const Store& store, ItemId id) {
  out.var_uint(store.client_id(id.client));
  out.var_uint(id.clock);
}

void write_content(WireWriter& out, const Store& store, const Item& it, uint32_t offset) {
  uint32_t n = it.length - offset;
  switch (it.kind) {
    case ContentKind::Deleted:
      out.var_uint(n);
      break;
    case ContentKind::Json:
      out.var_uint(n);
      for (uint32_t k = 0; k < n; ++k) out.string(store.json_pool()[it.content + offset + k]);
      break;
    case ContentKind::Binary:
      out.string(store.opaque_pool()[it.content].first);
      break;
    case ContentKind::String:
      out.string16(std::u16string_view(store.text_pool()).substr(it.content + offset, n));
      break;
    case ContentKind::Embed:
      out.string(store.opaque_pool()[it.content].first);
      break;
    case ContentKind::Format:
      out.string(store.opaque_pool()[it.content].first);
      out.string(store.opaque_pool()[it.content].second);
      break;
    case ContentKind::Type: {
      const Branch& b = store.branch(it.content);
      out.var_uint(static_cast<uint8_t>(b.kind));
      if (b.kind == TypeKind::XmlElement || b.kind == TypeKind::XmlHook) out.string(store.keys().at(b.name));
      break;
    }
    case ContentKind::Any:
      out.var_uint(n);
      for (uint32_t k = 0; k < n; ++k) write_any(out, store.any_at(it, offset + k));
      break;
    case ContentKind::Doc:
      out.string(store.opaque_pool()[it.content].first);
      write_any(out, store.opaque_pool()[it.content].any);
      break;
    case ContentKind::Gc:
      break;
  }
}

void write_struct(WireWriter& out, const Store& store, const Item& it, uint32_t offset) {
  if (it.kind == ContentKind::Gc) {
    out.byte(0);
    out.var_uint(it.length - offset);
    return;
  }
  bool has_origin = offset > 0 || it.has_origin();
  ItemId origin = offset > 0 ? ItemId{it.id.client, it.id.clock + offset - 1} : it.origin;
  uint8_t info = static_cast<uint8_t>(it.kind) | (has_origin ? 0x80 : 0) | (it.has_right_origin() ? 0x40 : 0) |
                 (it.parent_sub != kNone ? 0x20 : 0);
  out.byte(info);
  if (has_origin) write_id(out, store, origin);
  if (it.has_right_origin()) write_id(out, store, it.right_origin);
  if (!has_origin && !it.has_right_origin()) {
    const Branch& parent = store.branch(it.parent);
    if (parent.item == kNone) {
      out.var_uint(1);
      out.string(store.keys().at(parent.name));
    } else {
      out.var_uint(0);
      write_id(out, store, parent.owner_id);
    }
    if (it.parent_sub != kNone) out.string(store.keys().at(it.parent_sub));
  }
  write_content(out, store, it, offset);
}

void write_delete_set(WireWriter& out, const Store& store) {
  std::vector<uint32_t> slots;
  for (uint32_t slot = 0; slot < store.client_count(); ++slot)
    if (!store.deleted(slot).empty()) slots.push_back(slot);
  std::sort(slots.begin(), slots.end(), [&](uint32_t a, uint32_t b) { return store.client_id(a) > store.client_id(b); });
  out.var_uint(slots.size());
  for (uint32_t slot : slots) {
    const JoinedRanges& deleted = store.deleted(slot);
    out.var_uint(store.client_id(slot));
    out.var_uint(deleted.size());
    for (auto [clock, end] : deleted.ranges()) {
      out.var_uint(clock);
      out.var_uint(end - clock);
    }
  }
}

}  // namespace

ClockMap state_vector_of(const Store& store) {
  ClockMap sv;
  for (uint32_t slot = 0; slot < store.client_count(); ++slot) {
    uint32_t state = store.state(slot);
    if (state > 0) sv[store.client_id(slot)] = state;
  }
  return sv;
}

std::vector<uint8_t> encode_state_vector(const ClockMap& sv) {
  WireWriter out;
  out.var_uint(sv.size());
  for (auto it = sv.rbegin(); it != sv.rend(); ++it) {
    out.var_uint(it->first);
    out.var_uint(it->second);
  }
  return out.take();
}

std::expected<ClockMap, std::string> decode_state_vector(std::span<const uint8_t> bytes) {
  WireReader in(bytes);
  ClockMap sv;
  uint64_t n = ZEM_TRY(in.var_uint());
  for (uint64_t i = 0; i < n; ++i) {
    uint64_t client = ZEM_TRY(in.var_uint());
    sv[client] = ZEM_TRY(in.var_u32());
  }
  return sv;
}

std::vector<uint8_t> encode_diff(const Store& store, const ClockMap& remote) {
  std::vector<std::pair<uint32_t, uint32_t>> writes;  // slot, from clock
  for (uint32_t slot = 0; slot < store.client_count(); ++slot) {
    uint32_t state = store.state(slot);
    if (state == 0) continue;
    auto found = remote.find(store.client_id(slot));
    uint32_t from = found == remote.end() ? 0 : found->second;
    if (state > from) writes.emplace_back(slot, from);
  }
  std::sort(writes.begin(), writes.end(),
            [&](const auto& a, const auto& b) { return store.client_id(a.first) > store.client_id(b.first); });
  WireWriter out;
  out.var_uint(writes.size());
  for (auto [slot, from] : writes) {
    const auto& list = store.structs(slot).items;
    uint32_t clock = std::max(from, store.item(list.front()).id.clock);
    size_t start = store.find_index(slot, clock);
    out.var_uint(list.size() - start);
    out.var_uint(store.client_id(slot));
    out.var_uint(clock);
    const Item& first = store.item(list[start]);
    write_struct(out, store, first, clock - first.id.clock);
    for (size_t i = start + 1; i < list.size(); ++i) write_struct(out, store, store.item(list[i]), 0);
  }
  write_delete_set(out, store);
  return out.take();
}

}  // namespace zem::ydoc::detail
