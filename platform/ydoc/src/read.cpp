#include "platform/ydoc/src/doc_state.hpp"

namespace zem::ydoc {

using detail::ContentKind;
using detail::kNone;

namespace detail {

Value value_at(const Store& store, uint32_t item, uint32_t index) {
  const Item& it = store.item(item);
  switch (it.kind) {
    case ContentKind::Any: return {store.any_at(it, index)};
    case ContentKind::Binary: return {Any(Bytes{store.opaque_pool()[it.content].first})};
    case ContentKind::Type: {
      const Branch& b = store.branch(it.content);
      if (b.kind == TypeKind::Map) return {MapRef{it.content}};
      if (b.kind == TypeKind::Array) return {ArrayRef{it.content}};
      return {OtherKind{}};
    }
    case ContentKind::Deleted:
    case ContentKind::Gc: return {};
    default: return {OtherKind{}};
  }
}

Value value_of_entry(const Store& store, uint32_t item) {
  if (item == kNone || store.item(item).deleted()) return {};
  return value_at(store, item, store.item(item).length - 1);
}

}  // namespace detail

Value Txn::get(MapRef map, std::string_view key) const {
  const auto& store = state_->store;
  uint32_t k = store.keys().find(key);
  if (k == kNone) return {};
  return detail::value_of_entry(store, store.branch(map.branch).find(k));
}

std::vector<std::pair<std::string, Value>> Txn::entries(MapRef map) const {
  const auto& store = state_->store;
  std::vector<std::pair<std::string, Value>> out;
  for (auto [key, item] : store.branch(map.branch).entries) {
    Value v = detail::value_of_entry(store, item);
    if (!store.item(item).deleted()) out.emplace_back(store.keys().at(key), std::move(v));
  }
  return out;
}

uint32_t Txn::length(ArrayRef array) const { return state_->store.branch(array.branch).length; }

Value Txn::get(ArrayRef array, uint32_t index) const {
  const auto& store = state_->store;
  for (uint32_t i = store.branch(array.branch).start; i != kNone; i = store.item(i).right) {
    const auto& it = store.item(i);
    if (it.deleted() || !it.countable()) continue;
    if (index < it.length) return detail::value_at(store, i, index);
    index -= it.length;
  }
  return {};
}

std::vector<Value> Txn::values(ArrayRef array) const {
  const auto& store = state_->store;
  std::vector<Value> out;
  for (uint32_t i = store.branch(array.branch).start; i != kNone; i = store.item(i).right) {
    const auto& it = store.item(i);
    if (it.deleted() || !it.countable()) continue;
    for (uint32_t k = 0; k < it.length; ++k) out.push_back(detail::value_at(store, i, k));
  }
  return out;
}

std::optional<MapRef> Txn::find_root(std::string_view name) const {
  uint32_t b = state_->store.find_root(name);
  if (b == kNone) return std::nullopt;
  return MapRef{b};
}

bool Txn::deleted(MapRef map) const { return state_->store.branch_deleted(map.branch); }

const std::optional<std::string>& Txn::origin() const {
  static const std::optional<std::string> none;
  return state_->txn ? state_->origin : none;
}

StateVector Txn::state_vector() const { return detail::state_vector_of(state_->store); }

std::vector<uint8_t> Txn::encode_state_vector() const { return detail::encode_state_vector(state_vector()); }

std::vector<uint8_t> Txn::encode_diff(const StateVector& remote) const { return detail::encode_diff(state_->store, remote); }

}  // namespace zem::ydoc
