#include "compute/core/crates/compute-document/src/grid_cells.hpp"

namespace zem::doc {

namespace {

// How many cells ahead a bulk binding asks for its index slots.
constexpr std::size_t kPrefetchDistance = 16;

}  // namespace

std::size_t GridCells::find_id(CellId id, std::uint64_t hash) const {
  return by_id_.probe(hash, [&](std::uint32_t record) { return records_[record].id() == id; });
}

std::size_t GridCells::find_position(CellPosition at, std::uint64_t hash) const {
  return by_position_.probe(hash, [&](std::uint32_t record) { return records_[record].at == at; });
}

std::optional<CellId> GridCells::cell_at(CellPosition at) const {
  if (size_ == 0) return std::nullopt;
  const std::uint32_t record = by_position_.slot_at(find_position(at, hash_of(at)));
  if (record == kNone) return std::nullopt;
  return records_[record].id();
}

std::optional<CellPosition> GridCells::position_of(CellId id) const {
  if (size_ == 0) return std::nullopt;
  const std::uint32_t record = by_id_.slot_at(find_id(id, hash_of(id)));
  if (record == kNone) return std::nullopt;
  return records_[record].at;
}

void GridCells::make_room(std::size_t wanted) {
  if (by_id_.fits(wanted)) return;
  by_id_.reset_for(wanted);
  by_position_.reset_for(wanted);
  for (std::uint32_t record = 0; record < records_.size(); ++record) {
    const PlacedCell& cell = records_[record];
    if (cell.at.row == kDropped) continue;
    const std::uint64_t id_hash = hash_of(cell.id());
    const std::uint64_t position_hash = hash_of(cell.at);
    by_id_.put(by_id_.probe(id_hash, [](std::uint32_t) { return false; }), id_hash, record);
    by_position_.put(by_position_.probe(position_hash, [](std::uint32_t) { return false; }), position_hash, record);
  }
}

void GridCells::add_record(const PlacedCell& cell, std::size_t id_slot, std::uint64_t id_hash,
                           std::size_t position_slot, std::uint64_t position_hash) {
  std::uint32_t record;
  if (!free_records_.empty()) {
    record = free_records_.back();
    free_records_.pop_back();
    records_[record] = cell;
  } else {
    record = std::uint32_t(records_.size());
    records_.push_back(cell);
  }
  by_id_.put(id_slot, id_hash, record);
  by_position_.put(position_slot, position_hash, record);
  ++size_;
}

void GridCells::drop_record(std::uint32_t record) {
  PlacedCell& cell = records_[record];
  by_id_.erase(find_id(cell.id(), hash_of(cell.id())));
  by_position_.erase(find_position(cell.at, hash_of(cell.at)));
  cell.at.row = kDropped;
  free_records_.push_back(record);
  --size_;
}

void GridCells::assign(CellId id, CellPosition at) {
  make_room(size_ + 1);
  const std::uint64_t id_hash = hash_of(id);
  const std::uint64_t position_hash = hash_of(at);
  const std::size_t position_slot = find_position(at, position_hash);
  const std::size_t id_slot = find_id(id, id_hash);
  const std::uint32_t holder = by_position_.slot_at(position_slot);
  const std::uint32_t mine = by_id_.slot_at(id_slot);
  if (holder == kNone && mine == kNone) {
    // The common case: both probes ended on the empty slots to fill.
    add_record(PlacedCell(id, at), id_slot, id_hash, position_slot, position_hash);
    return;
  }
  if (holder == mine) return;
  if (holder != kNone) drop_record(holder);
  if (mine != kNone) drop_record(mine);
  // Erasing shifted entries: probe again.
  add_record(PlacedCell(id, at), find_id(id, id_hash), id_hash, find_position(at, position_hash), position_hash);
}

void GridCells::assign_all(std::span<const PlacedCell> cells) {
  make_room(size_ + cells.size());
  records_.reserve(records_.size() + cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i + kPrefetchDistance < cells.size()) {
      const PlacedCell& ahead = cells[i + kPrefetchDistance];
      __builtin_prefetch(by_id_.home_address(hash_of(ahead.id())));
      __builtin_prefetch(by_position_.home_address(hash_of(ahead.at)));
    }
    assign(cells[i].id(), cells[i].at);
  }
}

void GridCells::remove(CellId id) {
  if (size_ == 0) return;
  const std::uint32_t record = by_id_.slot_at(find_id(id, hash_of(id)));
  if (record != kNone) drop_record(record);
}

std::vector<CellId> GridCells::remove_band(bool rows, std::uint32_t from, std::uint32_t count) {
  std::vector<CellId> removed;
  const std::uint64_t end = std::uint64_t(from) + count;
  for (std::uint32_t record = 0; record < records_.size(); ++record) {
    const PlacedCell& cell = records_[record];
    if (cell.at.row == kDropped) continue;
    const std::uint32_t line = rows ? cell.at.row : cell.at.col;
    if (line < from || line >= end) continue;
    removed.push_back(cell.id());
    drop_record(record);
  }
  return removed;
}

void GridCells::shift_from(bool rows, std::uint32_t from, std::int64_t delta) {
  bool moved = false;
  for (PlacedCell& cell : records_) {
    if (cell.at.row == kDropped) continue;
    std::uint32_t& line = rows ? cell.at.row : cell.at.col;
    if (line < from) continue;
    line = std::uint32_t(std::int64_t(line) + delta);
    moved = true;
  }
  if (!moved) return;
  by_position_.clear();
  for (std::uint32_t record = 0; record < records_.size(); ++record) {
    const PlacedCell& cell = records_[record];
    if (cell.at.row == kDropped) continue;
    const std::uint64_t hash = hash_of(cell.at);
    by_position_.put(by_position_.probe(hash, [](std::uint32_t) { return false; }), hash, record);
  }
}

}  // namespace zem::doc
