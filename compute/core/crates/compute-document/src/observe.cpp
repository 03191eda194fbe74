#include "compute/core/crates/compute-document/src/observe.hpp"

#include <array>

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::doc {

namespace {

using cell::CellId;
using cell::SheetId;
using value::CellValue;

// How deep below a per-sheet entry its changes are still recorded.
enum class Depth : std::uint8_t {
  entries,         // changes of the entry's own keys only
  one_level,       // ... and of a map directly inside it
  any_level,       // ... and of anything further down, named by the nested map's key
};

struct KeyedEntry {
  std::string_view key;
  Depth depth;
  std::vector<KeyChange> DocChanges::*list;
};

constexpr std::array<KeyedEntry, 16> keyed_entries = {{
    {"meta", Depth::one_level, &DocChanges::meta},
    {"merges", Depth::one_level, &DocChanges::merges},
    {"comments", Depth::one_level, &DocChanges::comments},
    {"pivotTables", Depth::one_level, &DocChanges::pivot_tables},
    {"floatingObjects", Depth::one_level, &DocChanges::floating_objects},
    {"rowHeights", Depth::entries, &DocChanges::row_heights},
    {"colWidths", Depth::entries, &DocChanges::col_widths},
    {"hiddenRows", Depth::entries, &DocChanges::hidden_rows},
    {"hiddenCols", Depth::entries, &DocChanges::hidden_cols},
    {"filters", Depth::any_level, &DocChanges::filters},
    {"sorting", Depth::any_level, &DocChanges::sorting},
    {"grouping", Depth::any_level, &DocChanges::grouping},
    {"sparklines", Depth::any_level, &DocChanges::sparklines},
    {"rowFormats", Depth::any_level, &DocChanges::row_formats},
    {"colFormats", Depth::any_level, &DocChanges::col_formats},
    {"conditionalFormat", Depth::any_level, &DocChanges::conditional_formats},
}};

const std::string* key_of(const ydoc::PathElement& element) { return std::get_if<std::string>(&element); }

std::optional<u128> id_of(const ydoc::PathElement& element) {
  const std::string* key = key_of(element);
  return key ? parse_id_hex(*key) : std::nullopt;
}

std::optional<std::string> key_text(const ydoc::PathElement& element) {
  const std::string* key = key_of(element);
  return key ? std::optional<std::string>(*key) : std::nullopt;
}

bool removal(const ydoc::KeyChange& change) { return change.action == ydoc::KeyAction::Delete; }

std::optional<CellValue> plain_cell_value(const ydoc::Value& stored) {
  if (const ydoc::Any* plain = stored.plain()) return cell_value_from_plain(*plain);
  return std::nullopt;
}

// The value a cell held before a change of its entry in "cells".
std::optional<CellValue> previous_cell_value(const ydoc::Txn& txn, const ydoc::KeyChange& change) {
  if (change.action == ydoc::KeyAction::Insert) return std::nullopt;
  if (auto old_map = change.old_value.map()) return plain_cell_value(txn.get(*old_map, value_key));
  return plain_cell_value(change.old_value);
}

// The value before a change of a cell map's own "v", when the event changed it.
std::optional<CellValue> previous_v(const ydoc::Event& event) {
  for (const ydoc::KeyChange& change : event.keys)
    if (change.key == value_key)
      return change.action == ydoc::KeyAction::Insert ? std::nullopt : plain_cell_value(change.old_value);
  return std::nullopt;
}

void record_cells(DocChanges& log, const ydoc::Txn& txn, SheetId sheet, const ydoc::Event& event) {
  if (event.path.size() == 2) {
    for (const ydoc::KeyChange& change : event.keys)
      if (auto cell = parse_id_hex(change.key))
        log.cells.push_back({sheet, CellId(*cell), previous_cell_value(txn, change), removal(change)});
  } else if (event.path.size() == 3) {
    if (auto cell = id_of(event.path[2])) log.cells.push_back({sheet, CellId(*cell), previous_v(event), false});
  }
}

void record_properties(DocChanges& log, SheetId sheet, const ydoc::Event& event) {
  if (event.path.size() == 2) {
    for (const ydoc::KeyChange& change : event.keys)
      if (auto cell = parse_id_hex(change.key)) log.properties.push_back({sheet, CellId(*cell), removal(change)});
  } else if (event.path.size() == 3) {
    if (auto cell = id_of(event.path[2])) log.properties.push_back({sheet, CellId(*cell), false});
  }
}

void record_keyed(DocChanges& log, const KeyedEntry& entry, SheetId sheet, const ydoc::Event& event) {
  std::vector<KeyChange>& list = log.*entry.list;
  if (event.path.size() == 2) {
    for (const ydoc::KeyChange& change : event.keys) list.push_back({sheet, change.key, removal(change)});
    return;
  }
  const bool nested_recorded = entry.depth == Depth::any_level || (entry.depth == Depth::one_level && event.path.size() == 3);
  if (nested_recorded) list.push_back({sheet, key_text(event.path[2]), false});
}

bool is_order_key(const std::string& key) { return key == key::row_order || key == key::col_order; }

void record_sheet_map_event(DocChanges& log, const ydoc::Txn& txn, const ydoc::Event& event) {
  if (event.path.empty()) {
    for (const ydoc::KeyChange& change : event.keys)
      if (auto sheet = parse_id_hex(change.key))
        (removal(change) ? log.sheets_removed : log.sheets_changed).push_back(SheetId(*sheet));
    return;
  }
  if (event.path.size() < 2) return;
  const auto sheet_id = id_of(event.path[0]);
  const std::string* entry = key_of(event.path[1]);
  if (!sheet_id || !entry) return;
  const SheetId sheet(*sheet_id);
  if (*entry == key::cells) return record_cells(log, txn, sheet, event);
  if (*entry == "properties") return record_properties(log, sheet, event);
  if (is_order_key(*entry)) return log.order_changes.push_back(sheet);
  for (const KeyedEntry& keyed : keyed_entries)
    if (keyed.key == *entry) return record_keyed(log, keyed, sheet, event);
}

void record_sheet_array_event(DocChanges& log, const ydoc::Event& event) {
  if (event.path.size() < 2) return;
  const std::string* entry = key_of(event.path[1]);
  if (!entry || !is_order_key(*entry)) return;
  if (auto sheet = id_of(event.path[0])) log.order_changes.push_back(SheetId(*sheet));
}

void record_workbook_event(DocChanges& log, const ydoc::Event& event) {
  if (event.kind != ydoc::EventKind::Map || event.path.empty() || event.path.size() > 2) return;
  const std::string* entry = key_of(event.path[0]);
  if (!entry) return;
  const bool tables = *entry == "tables";
  if (!tables && *entry != "namedRanges") return;
  if (event.path.size() == 1) {
    for (const ydoc::KeyChange& change : event.keys) {
      if (tables) log.tables.push_back({change.key, removal(change)});
      else log.defined_names.push_back({SheetId(), change.key, removal(change)});
    }
    return;
  }
  auto nested = key_text(event.path[1]);
  if (!tables) log.defined_names.push_back({SheetId(), std::move(nested), false});
  else if (nested) log.tables.push_back({std::move(*nested), false});
}

// The engine's own writes: muted, or made with the origin "formula".
bool own_write(const ObserverContext& context, const ydoc::Txn& txn) {
  if (context.mute->load(std::memory_order_acquire) != 0) return true;
  const auto& origin = txn.origin();
  return origin && *origin == "formula";
}

}  // namespace

bool DocChanges::empty() const { return *this == DocChanges{}; }

void DocChangeLog::check_poison() const {
  if (poisoned_) fatal("observer lock poisoned");
}

DocChanges DocChangeLog::take() {
  DocChanges taken;
  edit([&](DocChanges& changes) { taken = std::exchange(changes, DocChanges{}); });
  return taken;
}

void on_doc_change(const ObserverContext& context, const ydoc::Txn& txn, std::span<const ydoc::Event> events) {
  if (own_write(context, txn)) return;
  context.log->edit([&](DocChanges& log) {
    for (const ydoc::Event& event : events) {
      if (event.kind == ydoc::EventKind::Map) record_sheet_map_event(log, txn, event);
      else if (event.kind == ydoc::EventKind::Array) record_sheet_array_event(log, event);
    }
  });
}

void on_doc_deep_change(const ObserverContext& context, const ydoc::Txn& txn, std::span<const ydoc::Event> events) {
  if (own_write(context, txn)) return;
  context.log->edit([&](DocChanges& log) {
    for (const ydoc::Event& event : events) record_workbook_event(log, event);
  });
}

DocChanges take_doc_changes(DocChangeLog& log) { return log.take(); }

DocObservers register_doc_observers(ydoc::Doc& doc, const DocRoots& roots, ObserverContext context) {
  DocObservers observers;
  observers.sheets = doc.observe_deep(roots.sheets, [context](const ydoc::Txn& txn, std::span<const ydoc::Event> events) {
    on_doc_change(context, txn, events);
  });
  observers.workbook = doc.observe_deep(roots.workbook, [context](const ydoc::Txn& txn, std::span<const ydoc::Event> events) {
    on_doc_deep_change(context, txn, events);
  });
  return observers;
}

}  // namespace zem::doc
