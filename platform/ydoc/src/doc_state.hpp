#pragma once

// Everything behind a Doc handle: the store, the lock, the open write
// transaction, pending updates and the registered observers.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/src/shared_mutex.hpp"
#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/src/store.hpp"
#include "platform/ydoc/src/sync.hpp"

namespace zem::ydoc::detail {

class DocState {
 public:
  explicit DocState(uint64_t client) : client_id(client), client_slot(store.client_slot(client)) {}

  uint64_t client_id;
  Store store;
  uint32_t client_slot;
  Pending pending;
  mutable SharedMutex lock;

  // The open write transaction, if any.
  std::unique_ptr<TxnState> txn;
  std::optional<std::string> origin;
  const void* origin_owner = nullptr;  // the undo manager that opened it, if any

  // Shared with subscriptions, which may outlive the document.
  struct Observers {
    struct Entry {
      uint64_t id;
      uint32_t branch;
      std::shared_ptr<DeepObserver> callback;
    };
    std::mutex mutex;
    std::vector<Entry> list;
    uint64_t next_id = 1;
  };
  std::shared_ptr<Observers> observers = std::make_shared<Observers>();

  // Hooks run after the observers and before garbage collection (undo capture).
  using AfterTxn = std::function<void(DocState&, TxnState&)>;
  std::vector<std::pair<uint64_t, AfterTxn>> after_txn;
};

// A new item of the document's own client at its next clock, placed between
// `left` and `right` (either kNone) with origins taken from them; no content yet.
Item fresh_item(DocState& doc, uint32_t parent, uint32_t parent_sub, uint32_t left, uint32_t right);

// The value a read yields for one element of an item's content.
Value value_at(const Store& store, uint32_t item, uint32_t index);
// The value a map entry yields: its newest item's last element, if live.
Value value_of_entry(const Store& store, uint32_t item);

// Builds the events of a committing transaction and calls the deep observers.
void dispatch_events(DocState& doc, TxnState& txn, const Txn& view);

}  // namespace zem::ydoc::detail
