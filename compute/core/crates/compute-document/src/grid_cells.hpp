#pragma once

// The cells of one grid index: each bound cell's identity and position in one
// list, and two indexes into that list, by identity and by position; a
// million cells cost about 56 bytes each.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/compute-document/src/slot_index.hpp"

namespace zem::doc {

using cell::CellId;

struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(CellPosition, CellPosition) = default;
};

// A cell bound at a position; the identity is kept as two words so that a
// record takes 24 bytes.
struct PlacedCell {
  std::uint64_t id_low = 0;
  std::uint64_t id_high = 0;
  CellPosition at;

  PlacedCell() = default;
  PlacedCell(CellId id, CellPosition position)
      : id_low(std::uint64_t(id.value)), id_high(std::uint64_t(id.value >> 64)), at(position) {}
  CellId id() const { return CellId(cell::u128(id_high) << 64 | id_low); }
};

class GridCells {
 public:
  GridCells() = default;
  // A table moved from is left empty.
  GridCells(GridCells&& other) noexcept { *this = std::move(other); }
  GridCells& operator=(GridCells&& other) noexcept {
    records_ = std::exchange(other.records_, {});
    free_records_ = std::exchange(other.free_records_, {});
    by_id_ = std::exchange(other.by_id_, {});
    by_position_ = std::exchange(other.by_position_, {});
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::size_t size() const { return size_; }

  std::optional<CellId> cell_at(CellPosition at) const;
  std::optional<CellPosition> position_of(CellId id) const;

  // Binds the cell at the position: it leaves its old position, and a cell
  // already there loses its place.
  void assign(CellId id, CellPosition at);
  // Binds each cell in list order, as `assign` one by one would.
  void assign_all(std::span<const PlacedCell> cells);
  void remove(CellId id);

  // Unbinds every cell whose row (or column) lies in [from, from + count) and
  // returns their identities in table order.
  std::vector<CellId> remove_band(bool rows, std::uint32_t from, std::uint32_t count);

  // Calls visit(identity, position) for every bound cell, in table order.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const PlacedCell& cell : records_)
      if (cell.at.row != kDropped) visit(cell.id(), cell.at);
  }
  // Moves every cell whose row (or column) is `from` or more by `delta`
  // lines; the position index is rebuilt once rather than cell by cell.
  void shift_from(bool rows, std::uint32_t from, std::int64_t delta);

 private:
  static constexpr std::uint32_t kNone = SlotIndex::kNone;
  // A dropped record's row: no cell lies there.
  static constexpr std::uint32_t kDropped = ~std::uint32_t(0);

  static std::uint64_t hash_of(CellId id) { return hash_u128(id.value); }
  static std::uint64_t hash_of(CellPosition at) { return hash_u128(cell::u128(at.row) << 32 | at.col); }

  std::size_t find_id(CellId id, std::uint64_t hash) const;
  std::size_t find_position(CellPosition at, std::uint64_t hash) const;
  void make_room(std::size_t wanted);
  // Binds a cell that is neither bound nor at a bound position.
  void add_record(const PlacedCell& cell, std::size_t id_slot, std::uint64_t id_hash, std::size_t position_slot,
                  std::uint64_t position_hash);
  void drop_record(std::uint32_t record);

  std::vector<PlacedCell> records_;
  std::vector<std::uint32_t> free_records_;
  SlotIndex by_id_;
  SlotIndex by_position_;
  std::size_t size_ = 0;
};

}  // namespace zem::doc
