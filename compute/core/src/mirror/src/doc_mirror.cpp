#include "compute/core/src/mirror/src/doc_mirror.hpp"

#include <algorithm>

#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/src/mirror/src/sheet_name_key.hpp"
#include "platform/base/src/hash.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::mirror {

namespace {

const CellValue kNull;

constexpr std::uint32_t kSheetSlotLimit = 1u << 24;

constexpr std::uint32_t sheet_slot_of(std::uint64_t handle) { return std::uint32_t(handle >> 32); }
constexpr SheetMirror::Slot record_slot_of(std::uint64_t handle) { return SheetMirror::Slot(handle); }
constexpr std::uint64_t make_handle(std::uint32_t sheet_slot, SheetMirror::Slot slot) {
  return std::uint64_t(sheet_slot) << 32 | slot;
}

}  // namespace

void DocMirror::reserve_sheets(std::size_t count) {
  sheet_index_.reserve(count);
  sheet_ids_by_key.reserve(count);
}

void DocMirror::reserve_cells(std::size_t count) {
  cell_index_.reserve(count, [this](CellHandle h) { return handle_hash(h); });
}

std::uint64_t DocMirror::handle_hash(CellHandle h) const {
  return hash_u128(sheet_table_[sheet_slot_of(h)]->id_of(record_slot_of(h)).value);
}

const DocMirror::CellIndex::Entry* DocMirror::find_handle(CellId id) const {
  return cell_index_.find(hash_u128(id.value), [&](CellHandle h) {
    return sheet_table_[sheet_slot_of(h)]->id_of(record_slot_of(h)) == id;
  });
}

bool DocMirror::has_room_for_sheet(SheetId id) const {
  return sheet_index_.contains(id) || !free_sheet_slots_.empty() || sheet_table_.size() < kSheetSlotLimit;
}

std::optional<CellRef> DocMirror::find_cell(CellId id) const {
  const CellIndex::Entry* at = find_handle(id);
  if (at == nullptr) return std::nullopt;
  CellHandle h = CellIndex::handle_of(*at);
  return CellRef{sheet_table_[sheet_slot_of(h)].get(), record_slot_of(h)};
}

CellRef DocMirror::record_for_write(SheetMirror& sheet, CellId id) {
  if (const CellIndex::Entry* at = find_handle(id)) {
    CellHandle h = CellIndex::handle_of(*at);
    if (sheet_slot_of(h) == sheet.registry_slot) return CellRef{&sheet, record_slot_of(h)};
    drop_cell(CellRef{sheet_table_[sheet_slot_of(h)].get(), record_slot_of(h)});
  }
  SheetMirror::Slot slot = sheet.add_record(id);
  cell_index_.insert(hash_u128(id.value), make_handle(sheet.registry_slot, slot),
                     [this](CellHandle h) { return handle_hash(h); });
  return CellRef{&sheet, slot};
}

void DocMirror::drop_cell(CellRef cell) {
  // The index entry goes first, while the record still carries its key.
  if (const CellIndex::Entry* h = find_handle(cell.sheet->id_of(cell.slot))) {
    cell_index_.erase(h, [this](CellHandle x) { return handle_hash(x); });
  }
  cell.sheet->drop_record(cell.slot);
}

void DocMirror::index_cells(std::span<const std::uint32_t> sheet_slots) {
  // Each sheet's entries in its own stretch of the list, sheets side by side.
  std::vector<std::size_t> first_of(sheet_slots.size() + 1, 0);
  for (std::size_t k = 0; k < sheet_slots.size(); ++k) {
    first_of[k + 1] = first_of[k] + sheet_table_[sheet_slots[k]]->cell_count();
  }
  // Left uninitialised: every entry is written once, by its sheet.
  const std::size_t count = first_of.back();
  std::unique_ptr<CellIndex::Pending[]> pending(new CellIndex::Pending[count]);
  parallel_for(sheet_slots.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const SheetMirror& sheet = *sheet_table_[sheet_slots[k]];
      std::size_t at = first_of[k];
      sheet.for_each_cell([&](SheetMirror::Slot slot) {
        pending[at++] = {hash_u128(sheet.id_of(slot).value), make_handle(sheet_slots[k], slot)};
      });
    }
  });
  auto id_of = [this](CellHandle h) { return sheet_table_[sheet_slot_of(h)]->id_of(record_slot_of(h)); };
  // A cell now lives here; its earlier record, in this sheet or another, goes.
  cell_index_.insert_many(
      std::span(pending.get(), count), [&](CellHandle a, CellHandle b) { return id_of(a) == id_of(b); },
      [&](CellHandle present, CellHandle) { sheet_table_[sheet_slot_of(present)]->drop_record(record_slot_of(present)); },
      [this](CellHandle h) { return handle_hash(h); });
}

void DocMirror::unindex_cells(std::uint32_t sheet_slot) {
  SheetMirror& sheet = *sheet_table_[sheet_slot];
  sheet.for_each_cell([&](SheetMirror::Slot slot) {
    const CellIndex::Entry* h = find_handle(sheet.id_of(slot));
    if (h != nullptr && sheet_slot_of(CellIndex::handle_of(*h)) == sheet_slot) {
      cell_index_.erase(h, [this](CellHandle x) { return handle_hash(x); });
    }
  });
}

SheetMirror& DocMirror::install_sheet(std::unique_ptr<SheetMirror> sheet) {
  SheetId id = sheet->id;
  take_sheet(id);
  std::uint32_t slot;
  if (!free_sheet_slots_.empty()) {
    slot = free_sheet_slots_.back();
    free_sheet_slots_.pop_back();
    sheet_table_[slot] = std::move(sheet);
  } else {
    slot = std::uint32_t(sheet_table_.size());
    sheet_table_.push_back(std::move(sheet));
  }
  sheet_table_[slot]->registry_slot = slot;
  sheet_index_[id] = slot;
  if (bulk_loading_) {
    unindexed_sheets_.push_back(slot);
  } else {
    index_cells(std::span(&slot, 1));
  }
  return *sheet_table_[slot];
}

std::unique_ptr<SheetMirror> DocMirror::take_sheet(SheetId id) {
  auto* entry = sheet_index_.find(id);
  if (entry == nullptr) return nullptr;
  std::uint32_t slot = entry->value;
  sheet_index_.erase(entry);
  if (std::erase(unindexed_sheets_, slot) == 0) unindex_cells(slot);
  free_sheet_slots_.push_back(slot);
  return std::move(sheet_table_[slot]);
}

void DocMirror::begin_bulk_load() { bulk_loading_ = true; }

void DocMirror::finish_bulk_load() {
  bulk_loading_ = false;
  index_cells(unindexed_sheets_);
  unindexed_sheets_.clear();
  unindexed_sheets_.shrink_to_fit();
}

void DocMirror::forget_column_caches(SheetId sheet, std::uint32_t col) {
  column_value_cache.erase(ColumnKey{sheet, col});
  column_mask_cache.erase(ColumnKey{sheet, col});
}

void DocMirror::forget_sheet_caches(SheetId sheet) {
  auto drop_sheet = [&](auto& cache) {
    std::vector<ColumnKey> keys;
    for (const auto& entry : cache) {
      if (entry.key.sheet == sheet) keys.push_back(entry.key);
    }
    for (const ColumnKey& key : keys) cache.erase(key);
  };
  drop_sheet(column_value_cache);
  drop_sheet(column_mask_cache);
}

std::uint64_t DocMirror::column_version(SheetId sheet, std::uint32_t col) const {
  const auto* entry = column_versions.find(ColumnKey{sheet, col});
  return entry != nullptr ? entry->value : 0;
}

std::optional<std::uint32_t> DocMirror::used_rows(SheetId id) const {
  const SheetMirror* s = sheet(id);
  if (s == nullptr) return std::nullopt;
  return s->used_rows;
}

std::optional<std::uint32_t> DocMirror::used_cols(SheetId id) const {
  const SheetMirror* s = sheet(id);
  if (s == nullptr) return std::nullopt;
  return s->used_cols;
}

bool DocMirror::lacks_dense_columns(SheetId id) const {
  const SheetMirror* s = sheet(id);
  return s == nullptr || !s->has_dense_columns();
}

const PagedColumn* DocMirror::dense_column(SheetId id, std::uint32_t col) const {
  const SheetMirror* s = sheet(id);
  return s != nullptr ? s->column(col) : nullptr;
}

std::optional<CellId> DocMirror::cell_id_at(SheetId id, std::uint32_t row, std::uint32_t col) const {
  const SheetMirror* s = sheet(id);
  if (s == nullptr) return std::nullopt;
  std::optional<SheetMirror::Slot> slot = s->slot_at(row, col);
  if (!slot) return std::nullopt;
  return s->id_of(*slot);
}

std::optional<SheetId> DocMirror::sheet_of_cell(CellId id) const {
  std::optional<CellRef> cell = find_cell(id);
  if (!cell) return std::nullopt;
  return cell->sheet->id;
}

std::optional<SheetId> DocMirror::sheet_id_by_name(std::string_view name) const {
  if (const auto* entry = sheet_ids_by_key.find(sheet_name_key(name))) return entry->value;
  // Names that came through XML may still carry character references.
  std::optional<std::string> decoded = parser::decode_xml_entities(name);
  if (!decoded) return std::nullopt;
  const auto* entry = sheet_ids_by_key.find(sheet_name_key(*decoded));
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

const CellValue& DocMirror::value_at(SheetId id, std::uint32_t row, std::uint32_t col) const {
  const SheetMirror* s = sheet(id);
  if (s == nullptr) return kNull;
  const PagedColumn* column = s->column(col);
  return column != nullptr ? column->at(row) : kNull;
}

std::optional<CellPosition> DocMirror::position_of(SheetId id, CellId cell) const {
  std::optional<CellRef> ref = find_cell(cell);
  if (!ref || ref->sheet->id != id) return std::nullopt;
  return ref->sheet->position_of(ref->slot);
}

}  // namespace zem::core::mirror
