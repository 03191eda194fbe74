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
#include <vector>

#include "compute/core/crates/compute-document/src/grid_cells.hpp"
#include "compute/core/crates/compute-document/src/line_list.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::doc {

using cell::CellId;
using cell::SheetId;
using cell::u128;

// The engine's one source of new identities, shared by all its grid indexes:
// each draw is the base with its low word OR-ed with the next sequence value.
class IdentityGenerator {
 public:
  IdentityGenerator(u128 base, std::uint64_t next) : base_(base), next_(next) {}
  u128 draw();
  // The first of `count` identities drawn at once when they are consecutive
  // numbers (the base's low word is 0 and the sequence does not wrap), else
  // none and nothing is drawn.
  std::optional<u128> draw_run(std::uint64_t count);

 private:
  const u128 base_;
  std::atomic<std::uint64_t> next_;
};
using SharedIdentityGenerator = std::shared_ptr<IdentityGenerator>;

// The first sequence value for an engine loaded from a snapshot whose largest
// sheet or cell identity is given: its low word plus 100000, saturating.
std::uint64_t sequence_start_after(std::optional<u128> largest_identity);

// Consecutive line identities: first, first + 1, ... (count of them).
struct LineRun {
  LineId first = 0;
  std::uint32_t count = 0;
};

enum class LineAxis { Rows, Cols };

class GridIndex {
 public:
  GridIndex(SheetId sheet, SharedIdentityGenerator generator) : sheet_(sheet), generator_(std::move(generator)) {}

  SheetId sheet() const { return sheet_; }
  const SharedIdentityGenerator& generator() const { return generator_; }
  std::uint32_t row_count() const { return rows_.size(); }
  std::uint32_t col_count() const { return cols_.size(); }

  // Plain reads; none of them creates anything.
  std::optional<CellId> cell_at(std::uint32_t row, std::uint32_t col) const;
  std::optional<CellPosition> position_of(CellId cell) const;
  std::optional<std::uint32_t> row_position(LineId row) const;
  std::optional<std::uint32_t> col_position(LineId col) const;
  std::optional<LineId> row_id_at(std::uint32_t row) const;
  std::optional<LineId> col_id_at(std::uint32_t col) const;
  const GridCells& cells() const { return cells_; }

 private:
  friend GridIndex new_grid_index(SheetId, std::uint32_t, std::uint32_t, SharedIdentityGenerator);
  friend GridIndex grid_index_from_order(SheetId, std::span<const std::string>, std::span<const std::string>,
                                         SharedIdentityGenerator);
  friend GridIndex grid_index_from_runs(SheetId, LineRun, LineRun, SharedIdentityGenerator);
  friend void ensure_grid_extent(GridIndex&, std::uint32_t, std::uint32_t);
  friend CellId grid_cell_id_at(GridIndex&, std::uint32_t, std::uint32_t);
  friend void assign_cell_id(GridIndex&, CellId, std::uint32_t, std::uint32_t);
  friend void assign_cell_ids(GridIndex&, std::span<const PlacedCell>);
  friend void adopt_cells(GridIndex&, GridCells, std::span<const PlacedCell>);
  friend void remove_cell_id(GridIndex&, CellId);
  friend std::vector<LineId> insert_lines(GridIndex&, LineAxis, std::uint32_t, std::uint32_t);
  friend std::vector<CellId> delete_lines(GridIndex&, LineAxis, std::uint32_t, std::uint32_t);

  static void draw_lines(LineList& list, std::size_t wanted, IdentityGenerator& generator);
  // The axis's lines with `erase` of them taken out at `at` and `fresh` put in there.
  void splice_lines(LineAxis axis, std::uint32_t at, std::uint32_t erase, std::span<const LineId> fresh);

  SheetId sheet_;
  SharedIdentityGenerator generator_;
  LineList rows_;
  LineList cols_;
  GridCells cells_;
};

// A fresh index with that many new row and column identities and no cells.
GridIndex new_grid_index(SheetId sheet, std::uint32_t rows, std::uint32_t cols, SharedIdentityGenerator generator);

// An index whose rows and columns are the identities of the sheet's order
// texts; nothing is drawn. A text that is no identity takes no position, so
// the identities after it move up by one and list and index always agree.
GridIndex grid_index_from_order(SheetId sheet, std::span<const std::string> row_texts,
                                std::span<const std::string> col_texts, SharedIdentityGenerator generator);

// An index whose rows and columns are the given runs; nothing is drawn.
GridIndex grid_index_from_runs(SheetId sheet, LineRun rows, LineRun cols, SharedIdentityGenerator generator);

// Draws row identities until the given row exists, then column identities.
void ensure_grid_extent(GridIndex& index, std::uint32_t row, std::uint32_t col);
// The cell at a position, drawing and binding a fresh identity when it is empty.
CellId grid_cell_id_at(GridIndex& index, std::uint32_t row, std::uint32_t col);
// Binds an identity to a position; it leaves its old position and any other
// identity at the position loses its place.
void assign_cell_id(GridIndex& index, CellId cell, std::uint32_t row, std::uint32_t col);
// Binds each cell in list order, as assign_cell_id one by one would, lines drawn alike.
void assign_cell_ids(GridIndex& index, std::span<const PlacedCell> cells);
// The same for an index that holds no cells yet, given the cells already
// bound apart (`bound` made by GridCells::assign_all over `cells`), so that
// the binding may run beside other work.
void adopt_cells(GridIndex& index, GridCells bound, std::span<const PlacedCell> cells);
void remove_cell_id(GridIndex& index, CellId cell);

// Draws `count` fresh lines and puts them at `at`, or at the end when `at`
// lies past it; the cells from there on move along. Returns the new lines.
std::vector<LineId> insert_lines(GridIndex& index, LineAxis axis, std::uint32_t at, std::uint32_t count);
// Removes the lines [at, at + count), which must exist, with their cells; the
// cells after them move back. Returns the removed cells' identities.
std::vector<CellId> delete_lines(GridIndex& index, LineAxis axis, std::uint32_t at, std::uint32_t count);

}  // namespace zem::doc
