#pragma once

// A shared document compatible with the Yjs update encoding (version 1):
// root maps by name, nested maps and arrays of plain values, read and write
// transactions, deep observers, state vectors, diffs and updates.
//
// Handles (MapRef, ArrayRef) stay valid while the document lives; reading
// through a handle to a deleted type sees it empty.

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ydoc/src/any.hpp"

namespace zem::ydoc {

namespace detail {
class DocState;
struct UpdateData;
}  // namespace detail

using ClientId = uint64_t;
using StateVector = std::map<ClientId, uint32_t>;

struct MapRef {
  uint32_t branch;
  bool operator==(const MapRef&) const = default;
};
// A map key as the document stores it, for a writer that uses one key in
// several maps: the text is looked up once. Valid in the document that made it.
struct MapKey {
  uint32_t id;
};
struct ArrayRef {
  uint32_t branch;
  bool operator==(const ArrayRef&) const = default;
};
// Text, XML and sub-document content: kept and synchronised, never interpreted.
struct OtherKind {
  bool operator==(const OtherKind&) const = default;
};

// What a read finds: nothing, a plain value, a shared map or array, or another kind.
struct Value {
  std::variant<std::monostate, Any, MapRef, ArrayRef, OtherKind> content;

  bool absent() const { return std::holds_alternative<std::monostate>(content); }
  const Any* plain() const { return std::get_if<Any>(&content); }
  std::optional<MapRef> map() const;
  std::optional<ArrayRef> array() const;
  std::optional<double> number() const;
  std::optional<bool> boolean() const;
  const std::string* text() const;
};

// A decoded update, ready to be applied in a write transaction.
class Update {
 public:
  Update(Update&&) noexcept;
  Update& operator=(Update&&) noexcept;
  ~Update();

 private:
  friend std::expected<Update, std::string> decode_update(std::span<const uint8_t> bytes);
  friend class WriteTxn;
  explicit Update(std::unique_ptr<detail::UpdateData> data);
  std::unique_ptr<detail::UpdateData> data_;
};

std::expected<Update, std::string> decode_update(std::span<const uint8_t> bytes);
std::expected<StateVector, std::string> decode_state_vector(std::span<const uint8_t> bytes);
std::vector<uint8_t> encode_state_vector(const StateVector& sv);

// The errors of synchronisation, each around the library's own message.
struct DocSyncError {
  enum class Kind { DecodeStateVector, DecodeUpdate, EncodeDiff, ApplyUpdate };
  Kind kind;
  std::string message;
  std::string text() const;
};

// Observer events ----------------------------------------------------------

enum class EventKind { Map, Array, Other };
enum class KeyAction { Insert, Update, Delete };
using PathElement = std::variant<std::string, uint32_t>;

struct KeyChange {
  std::string key;
  KeyAction action;
  Value old_value;  // readable during the callback, even if deleted since
  Value new_value;
};

struct ArrayDelta {
  enum class Op { Retain, Insert, Delete };
  Op op;
  uint32_t count;
  std::vector<Value> inserted;
};

struct Event {
  EventKind kind;
  std::vector<PathElement> path;  // from the observed root to the changed type
  std::vector<KeyChange> keys;    // map events
  std::vector<ArrayDelta> delta;  // array events
};

class Txn;
using DeepObserver = std::function<void(const Txn& txn, std::span<const Event> events)>;

// Ends its observation when released or destroyed.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { release(); }
  void release();

 private:
  std::function<void()> release_;
};

// Transactions -------------------------------------------------------------

// Reading, shared by read transactions, write transactions and observer callbacks.
class Txn {
 public:
  Value get(MapRef map, std::string_view key) const;
  std::vector<std::pair<std::string, Value>> entries(MapRef map) const;
  uint32_t length(ArrayRef array) const;
  Value get(ArrayRef array, uint32_t index) const;
  std::vector<Value> values(ArrayRef array) const;
  std::optional<MapRef> find_root(std::string_view name) const;
  // Whether the type behind the handle has been deleted.
  bool deleted(MapRef map) const;

  // The origin the writing transaction was opened with (none for a read).
  const std::optional<std::string>& origin() const;

  StateVector state_vector() const;
  std::vector<uint8_t> encode_state_vector() const;
  std::vector<uint8_t> encode_diff(const StateVector& remote) const;
  std::vector<uint8_t> encode_state() const { return encode_diff({}); }

 protected:
  explicit Txn(detail::DocState* state) : state_(state) {}
  detail::DocState* state_;
};

class ReadTxn : public Txn {
 public:
  ReadTxn(ReadTxn&&) noexcept;
  ~ReadTxn();

 private:
  friend class Doc;
  explicit ReadTxn(detail::DocState* state);
};

class WriteTxn : public Txn {
 public:
  WriteTxn(WriteTxn&&) noexcept;
  ~WriteTxn();  // commits

  MapRef root_map(std::string_view name);

  MapKey key(std::string_view text);
  void set(MapRef map, std::string_view key, Any value);
  void set(MapRef map, MapKey key, Any value);
  MapRef insert_map(MapRef map, std::string_view key, std::vector<std::pair<std::string, Any>> entries = {});
  MapRef insert_map(MapRef map, MapKey key, std::vector<std::pair<std::string, Any>> entries = {});
  ArrayRef insert_array(MapRef map, std::string_view key);
  Value remove(MapRef map, std::string_view key);
  // Makes room for `keys` more keys in the map, so that a writer that knows
  // how many follow spares the map and the key table their regrowth.
  void reserve(MapRef map, size_t keys);

  void insert(ArrayRef array, uint32_t index, std::vector<Any> values);
  // Inserts `count` values of the sequence from `first` on, as `insert` would
  // insert them, computed whenever they are read or encoded.
  void insert_computed(ArrayRef array, uint32_t index, std::shared_ptr<const AnySequence> values, uint64_t first,
                       uint32_t count);
  MapRef insert_map(ArrayRef array, uint32_t index, std::vector<std::pair<std::string, Any>> entries = {});
  void push(ArrayRef array, std::vector<Any> values);
  MapRef push_map(ArrayRef array, std::vector<std::pair<std::string, Any>> entries = {});
  // Fails when the range runs past the end; what lies before it stays deleted.
  std::expected<void, std::string> remove(ArrayRef array, uint32_t index, uint32_t count);

  // Integrates an update; parts waiting for missing changes are kept for later.
  std::expected<void, std::string> apply(Update update);

  // Runs observers, collects garbage and releases the lock. Idempotent.
  void commit();

 private:
  friend class Doc;
  friend class UndoManager;
  WriteTxn(detail::DocState* state, std::optional<std::string> origin, const void* owner, bool wait);
  bool locked() const { return locked_; }
  bool locked_ = false;
};

class Doc {
 public:
  Doc();  // random 32-bit client id
  explicit Doc(ClientId client);
  ~Doc();
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  ClientId client_id() const;
  // Gets or creates a root map; must not be called while this thread holds a transaction.
  MapRef root_map(std::string_view name);

  ReadTxn read() const;
  WriteTxn write(std::optional<std::string> origin = std::nullopt);

  // Callbacks run inside the commit of each transaction that changed something
  // below the root, on the committing thread, with the document locked: they
  // read through the Txn they are given and open no transaction themselves.
  Subscription observe_deep(MapRef root, DeepObserver observer);

 private:
  friend class UndoManager;
  std::unique_ptr<detail::DocState> state_;
};

}  // namespace zem::ydoc
