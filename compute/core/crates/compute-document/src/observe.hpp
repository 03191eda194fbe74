#pragma once

// The engine's record of document changes it did not make itself (updates
// from other replicas, undo, redo): two deep observers, one on "sheets" and
// one on "workbook", append what they see to a shared log that the engine
// drains before it reloads what the log names. The engine's own writes are
// kept out by the mute counter or by the transaction origin "formula".

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::doc {

struct CellChange {
  cell::SheetId sheet;
  cell::CellId cell;
  std::optional<value::CellValue> previous;
  bool removed = false;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};

struct CellKeyChange {
  cell::SheetId sheet;
  cell::CellId cell;
  bool removed = false;
  friend bool operator==(const CellKeyChange&, const CellKeyChange&) = default;
};

// A changed entry of a per-sheet or workbook-level map (sheet 0 for the latter).
struct KeyChange {
  cell::SheetId sheet;
  std::optional<std::string> key;
  bool removed = false;
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

struct TableChange {
  std::string key;
  bool removed = false;
  friend bool operator==(const TableChange&, const TableChange&) = default;
};

// The 23 lists, each in event order.
struct DocChanges {
  std::vector<CellChange> cells;
  std::vector<CellKeyChange> properties;
  std::vector<KeyChange> row_heights;
  std::vector<KeyChange> col_widths;
  std::vector<KeyChange> merges;
  std::vector<KeyChange> hidden_rows;
  std::vector<KeyChange> hidden_cols;
  std::vector<KeyChange> comments;
  std::vector<KeyChange> filters;
  std::vector<KeyChange> grouping;
  std::vector<KeyChange> sparklines;
  std::vector<KeyChange> conditional_formats;
  std::vector<KeyChange> floating_objects;
  std::vector<KeyChange> pivot_tables;
  std::vector<TableChange> tables;
  std::vector<KeyChange> meta;
  std::vector<KeyChange> row_formats;
  std::vector<KeyChange> col_formats;
  std::vector<KeyChange> sorting;
  std::vector<KeyChange> defined_names;
  std::vector<cell::SheetId> sheets_changed;
  std::vector<cell::SheetId> sheets_removed;
  std::vector<cell::SheetId> order_changes;

  bool empty() const;
  friend bool operator==(const DocChanges&, const DocChanges&) = default;
};

// The log behind one mutex. An edit that throws while holding it poisons it,
// and every later use is the broken invariant "observer lock poisoned".
class DocChangeLog {
 public:
  template <class Edit>
  void edit(Edit&& edit) {
    std::lock_guard lock(mutex_);
    check_poison();
    try {
      edit(changes_);
    } catch (...) {
      poisoned_ = true;
      throw;
    }
  }
  DocChanges take();

 private:
  void check_poison() const;
  std::mutex mutex_;
  bool poisoned_ = false;
  DocChanges changes_;
};

// Raised by engine operations around writes whose effects they apply themselves.
using ObserverMute = std::atomic<std::uint32_t>;

struct ObserverContext {
  std::shared_ptr<DocChangeLog> log;
  std::shared_ptr<ObserverMute> mute;
};

// The callback on the "sheets" root.
void on_doc_change(const ObserverContext& context, const ydoc::Txn& txn, std::span<const ydoc::Event> events);
// The callback on the "workbook" root: tables and defined names.
void on_doc_deep_change(const ObserverContext& context, const ydoc::Txn& txn, std::span<const ydoc::Event> events);
// Returns everything logged and leaves the log empty.
DocChanges take_doc_changes(DocChangeLog& log);

struct DocObservers {
  ydoc::Subscription sheets;
  ydoc::Subscription workbook;
};
// Registers both callbacks on the document's roots.
DocObservers register_doc_observers(ydoc::Doc& doc, const DocRoots& roots, ObserverContext context);

}  // namespace zem::doc
