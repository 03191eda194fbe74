#pragma once

// Identities of rows, columns and cells, and the per-sheet index between those
// identities and positions. The index never writes to the document: callers
// that create identities through it write them in the same operation.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::doc {

using cell::CellId;
using cell::SheetId;
using cell::u128;
using LineId = parser::LineId;

// The engine's one source of new identities, shared by all its grid indexes:
// each draw is the base with its low word OR-ed with the next sequence value.
class IdentityGenerator {
 public:
  IdentityGenerator(u128 base, std::uint64_t next) : base_(base), next_(next) {}
  u128 draw();

 private:
  const u128 base_;
  std::atomic<std::uint64_t> next_;
};
using SharedIdentityGenerator = std::shared_ptr<IdentityGenerator>;

// The first sequence value for an engine loaded from a snapshot whose largest
// sheet or cell identity is given: its low word plus 100000, saturating.
std::uint64_t sequence_start_after(std::optional<u128> largest_identity);

struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(CellPosition, CellPosition) = default;
};

// The identity hash, also for positions packed into one word.
struct WordHash {
  std::size_t operator()(u128 key) const noexcept { return cell::hash_u128(key); }
  std::size_t operator()(CellId key) const noexcept { return (*this)(key.value); }
  std::size_t operator()(CellPosition key) const noexcept { return (*this)((u128(key.row) << 32) | key.col); }
};

class GridIndex {
 public:
  GridIndex(SheetId sheet, SharedIdentityGenerator generator) : sheet_(sheet), generator_(std::move(generator)) {}

  SheetId sheet() const { return sheet_; }
  const SharedIdentityGenerator& generator() const { return generator_; }
  std::uint32_t row_count() const { return std::uint32_t(rows_.size()); }
  std::uint32_t col_count() const { return std::uint32_t(cols_.size()); }
  std::span<const LineId> row_ids() const { return rows_; }
  std::span<const LineId> col_ids() const { return cols_; }

  // Plain reads; none of them creates anything.
  std::optional<CellId> cell_at(std::uint32_t row, std::uint32_t col) const;
  std::optional<CellPosition> position_of(CellId cell) const;
  std::optional<std::uint32_t> row_position(LineId row) const;
  std::optional<std::uint32_t> col_position(LineId col) const;
  std::optional<LineId> row_id_at(std::uint32_t row) const;
  std::optional<LineId> col_id_at(std::uint32_t col) const;

 private:
  friend GridIndex new_grid_index(SheetId, std::uint32_t, std::uint32_t, SharedIdentityGenerator);
  friend GridIndex grid_index_from_order(SheetId, std::span<const std::string>, std::span<const std::string>,
                                         SharedIdentityGenerator);
  friend void ensure_grid_extent(GridIndex&, std::uint32_t, std::uint32_t);
  friend CellId grid_cell_id_at(GridIndex&, std::uint32_t, std::uint32_t);
  friend void assign_cell_id(GridIndex&, CellId, std::uint32_t, std::uint32_t);
  friend void remove_cell_id(GridIndex&, CellId);

  static void append_line(std::vector<LineId>& list, std::unordered_map<LineId, std::uint32_t, WordHash>& index,
                          LineId id);
  static void draw_lines(std::vector<LineId>& list, std::unordered_map<LineId, std::uint32_t, WordHash>& index,
                         std::size_t wanted, IdentityGenerator& generator);

  SheetId sheet_;
  SharedIdentityGenerator generator_;
  std::vector<LineId> rows_;
  std::vector<LineId> cols_;
  std::unordered_map<LineId, std::uint32_t, WordHash> row_index_;
  std::unordered_map<LineId, std::uint32_t, WordHash> col_index_;
  std::unordered_map<CellPosition, CellId, WordHash> cell_by_position_;
  std::unordered_map<CellId, CellPosition, WordHash> position_by_cell_;
};

// A fresh index with that many new row and column identities and no cells.
GridIndex new_grid_index(SheetId sheet, std::uint32_t rows, std::uint32_t cols, SharedIdentityGenerator generator);

// An index whose rows and columns are the identities of the sheet's order
// texts; nothing is drawn. A text that is no identity takes no position, so
// the identities after it move up by one and list and index always agree.
GridIndex grid_index_from_order(SheetId sheet, std::span<const std::string> row_texts,
                                std::span<const std::string> col_texts, SharedIdentityGenerator generator);

// Draws row identities until the given row exists, then column identities.
void ensure_grid_extent(GridIndex& index, std::uint32_t row, std::uint32_t col);
// The cell at a position, drawing and binding a fresh identity when it is empty.
CellId grid_cell_id_at(GridIndex& index, std::uint32_t row, std::uint32_t col);
// Binds an identity to a position; it leaves its old position and any other
// identity at the position loses its place.
void assign_cell_id(GridIndex& index, CellId cell, std::uint32_t row, std::uint32_t col);
void remove_cell_id(GridIndex& index, CellId cell);

}  // namespace zem::doc
