#pragma once

// Undo and redo of tracked transactions over a set of root types, following
// Yjs's UndoManager: steps of deletions and insertions, merged while changes
// follow each other within the capture window, on a caller-supplied clock.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ydoc/src/doc.hpp"

namespace zem::ydoc {

namespace detail {
class UndoState;
}

// Must not outlive its document. Calls are expected from one thread at a time.
class UndoManager {
 public:
  struct Options {
    std::vector<MapRef> scope;
    std::vector<std::string> tracked_origins;  // compared as bytes; its own transactions always count
    uint64_t capture_window = 500;
    std::function<uint64_t()> clock;  // read once per recorded change
  };

  UndoManager(Doc& doc, Options options);
  ~UndoManager();
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;

  // The next recorded change starts a new step.
  void reset_last_change();

  // Pops a step and reverts it (undo) or reapplies it (redo) in one write
  // transaction, trying once for the write lock. Yields whether a change was
  // made; fails without touching anything when the document is busy.
  std::expected<bool, std::string> undo();
  std::expected<bool, std::string> redo();

  size_t undo_depth() const;
  size_t redo_depth() const;

 private:
  std::expected<bool, std::string> pop(bool undo);
  std::unique_ptr<detail::UndoState> state_;
};

}  // namespace zem::ydoc
