#include "platform/ydoc/src/doc.hpp"

#include <mutex>
#include <random>
#include <shared_mutex>

#include "platform/ydoc/src/doc_state.hpp"
#include "platform/ydoc/src/update_data.hpp"

namespace zem::ydoc {

std::optional<MapRef> Value::map() const {
  if (auto* m = std::get_if<MapRef>(&content)) return *m;
  return std::nullopt;
}

std::optional<ArrayRef> Value::array() const {
  if (auto* a = std::get_if<ArrayRef>(&content)) return *a;
  return std::nullopt;
}

std::optional<double> Value::number() const {
  if (auto* p = plain()) {
    if (auto* d = std::get_if<double>(&p->value)) return *d;
  }
  return std::nullopt;
}

std::optional<bool> Value::boolean() const {
  if (auto* p = plain()) {
    if (auto* b = std::get_if<bool>(&p->value)) return *b;
  }
  return std::nullopt;
}

const std::string* Value::text() const {
  if (auto* p = plain()) return std::get_if<std::string>(&p->value);
  return nullptr;
}

Update::Update(std::unique_ptr<detail::UpdateData> data) : data_(std::move(data)) {}
Update::Update(Update&&) noexcept = default;
Update& Update::operator=(Update&&) noexcept = default;
Update::~Update() = default;

std::expected<Update, std::string> decode_update(std::span<const uint8_t> bytes) {
  auto data = detail::decode_update_data(bytes);
  if (!data) return std::unexpected(std::move(data).error());
  return Update(std::make_unique<detail::UpdateData>(std::move(*data)));
}

std::expected<StateVector, std::string> decode_state_vector(std::span<const uint8_t> bytes) {
  return detail::decode_state_vector(bytes);
}

std::vector<uint8_t> encode_state_vector(const StateVector& sv) { return detail::encode_state_vector(sv); }

std::string DocSyncError::text() const {
  switch (kind) {
    case Kind::DecodeStateVector: return "Failed to decode state vector: " + message;
    case Kind::DecodeUpdate: return "Failed to decode update: " + message;
    case Kind::EncodeDiff: return "Failed to encode diff: " + message;
    case Kind::ApplyUpdate: return "Failed to apply update: " + message;
  }
  return message;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    release();
    release_ = std::exchange(other.release_, {});
  }
  return *this;
}

void Subscription::release() {
  if (release_) std::exchange(release_, {})();
}

namespace {

uint64_t random_client_id() {
  std::random_device device;
  return std::uniform_int_distribution<uint32_t>()(device);
}

}  // namespace

Doc::Doc() : Doc(random_client_id()) {}
Doc::Doc(ClientId client) : state_(std::make_unique<detail::DocState>(client)) {}
Doc::~Doc() = default;

ClientId Doc::client_id() const { return state_->client_id; }

MapRef Doc::root_map(std::string_view name) {
  {
    std::shared_lock lock(state_->lock);
    uint32_t found = state_->store.find_root(name);
    if (found != detail::kNone) return {found};
  }
  std::unique_lock lock(state_->lock);
  return {state_->store.root(name)};
}

ReadTxn Doc::read() const { return ReadTxn(state_.get()); }

WriteTxn Doc::write(std::optional<std::string> origin) { return WriteTxn(state_.get(), std::move(origin), nullptr, true); }

Subscription Doc::observe_deep(MapRef root, DeepObserver observer) {
  auto& registry = state_->observers;
  std::lock_guard lock(registry->mutex);
  uint64_t id = registry->next_id++;
  registry->list.push_back({id, root.branch, std::make_shared<DeepObserver>(std::move(observer))});
  return Subscription([weak = std::weak_ptr(registry), id] {
    if (auto live = weak.lock()) {
      std::lock_guard inner(live->mutex);
      std::erase_if(live->list, [id](const auto& o) { return o.id == id; });
    }
  });
}

ReadTxn::ReadTxn(detail::DocState* state) : Txn(state) { state_->lock.lock_shared(); }
ReadTxn::ReadTxn(ReadTxn&& other) noexcept : Txn(std::exchange(other.state_, nullptr)) {}
ReadTxn::~ReadTxn() {
  if (state_) state_->lock.unlock_shared();
}

}  // namespace zem::ydoc
