#include "compute/core/crates/compute-document/src/identity.hpp"

#include <algorithm>
#include <limits>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::doc {

u128 IdentityGenerator::draw() {
  const std::uint64_t sequence = next_.fetch_add(1, std::memory_order_relaxed);
  return (base_ >> 64 << 64) | (std::uint64_t(base_) | sequence);
}

std::optional<u128> IdentityGenerator::draw_run(std::uint64_t count) {
  if (count == 0 || std::uint64_t(base_) != 0) return std::nullopt;
  std::uint64_t sequence = next_.load(std::memory_order_relaxed);
  do {
    if (sequence > std::numeric_limits<std::uint64_t>::max() - (count - 1)) return std::nullopt;
  } while (!next_.compare_exchange_weak(sequence, sequence + count, std::memory_order_relaxed));
  return (base_ >> 64 << 64) | sequence;
}

std::uint64_t sequence_start_after(std::optional<u128> largest_identity) {
  constexpr std::uint64_t gap = 100000;
  if (!largest_identity) return gap;
  const std::uint64_t low = std::uint64_t(*largest_identity);
  return low > std::numeric_limits<std::uint64_t>::max() - gap ? std::numeric_limits<std::uint64_t>::max() : low + gap;
}

std::optional<CellId> GridIndex::cell_at(std::uint32_t row, std::uint32_t col) const {
  return cells_.cell_at({row, col});
}

std::optional<CellPosition> GridIndex::position_of(CellId cell) const { return cells_.position_of(cell); }

std::optional<std::uint32_t> GridIndex::row_position(LineId row) const { return rows_.position_of(row); }

std::optional<std::uint32_t> GridIndex::col_position(LineId col) const { return cols_.position_of(col); }

std::optional<LineId> GridIndex::row_id_at(std::uint32_t row) const { return rows_.id_at(row); }

std::optional<LineId> GridIndex::col_id_at(std::uint32_t col) const { return cols_.id_at(col); }

void GridIndex::splice_lines(LineAxis axis, std::uint32_t at, std::uint32_t erase, std::span<const LineId> fresh) {
  LineList& lines = axis == LineAxis::Rows ? rows_ : cols_;
  LineList rebuilt;
  rebuilt.append_slice(lines, 0, at);
  for (LineId id : fresh) rebuilt.append(id);
  rebuilt.append_slice(lines, at + erase, lines.size());
  lines = std::move(rebuilt);
}

void GridIndex::draw_lines(LineList& list, std::size_t wanted, IdentityGenerator& generator) {
  if (list.size() >= wanted) return;
  const auto missing = std::uint32_t(wanted - list.size());
  if (auto first = generator.draw_run(missing)) return list.append_run(*first, missing);
  while (list.size() < wanted) list.append(generator.draw());
}

GridIndex new_grid_index(SheetId sheet, std::uint32_t rows, std::uint32_t cols, SharedIdentityGenerator generator) {
  GridIndex index(sheet, std::move(generator));
  GridIndex::draw_lines(index.rows_, rows, *index.generator_);
  GridIndex::draw_lines(index.cols_, cols, *index.generator_);
  return index;
}

GridIndex grid_index_from_order(SheetId sheet, std::span<const std::string> row_texts,
                                std::span<const std::string> col_texts, SharedIdentityGenerator generator) {
  GridIndex index(sheet, std::move(generator));
  auto read = [](std::span<const std::string> texts, LineList& list) {
    for (const auto& text : texts)
      if (auto id = parse_id_hex(text)) list.append(*id);
  };
  read(row_texts, index.rows_);
  read(col_texts, index.cols_);
  return index;
}

GridIndex grid_index_from_runs(SheetId sheet, LineRun rows, LineRun cols, SharedIdentityGenerator generator) {
  GridIndex index(sheet, std::move(generator));
  index.rows_.append_run(rows.first, rows.count);
  index.cols_.append_run(cols.first, cols.count);
  return index;
}

void ensure_grid_extent(GridIndex& index, std::uint32_t row, std::uint32_t col) {
  GridIndex::draw_lines(index.rows_, std::size_t(row) + 1, *index.generator_);
  GridIndex::draw_lines(index.cols_, std::size_t(col) + 1, *index.generator_);
}

CellId grid_cell_id_at(GridIndex& index, std::uint32_t row, std::uint32_t col) {
  ensure_grid_extent(index, row, col);
  if (auto held = index.cells_.cell_at({row, col})) return *held;
  const CellId fresh(index.generator_->draw());
  index.cells_.assign(fresh, {row, col});
  return fresh;
}

void assign_cell_id(GridIndex& index, CellId cell, std::uint32_t row, std::uint32_t col) {
  ensure_grid_extent(index, row, col);
  index.cells_.assign(cell, {row, col});
}

void assign_cell_ids(GridIndex& index, std::span<const PlacedCell> cells) {
  // Lines are drawn in the order single bindings would draw them.
  for (const PlacedCell& cell : cells) ensure_grid_extent(index, cell.at.row, cell.at.col);
  index.cells_.assign_all(cells);
}

void adopt_cells(GridIndex& index, GridCells bound, std::span<const PlacedCell> cells) {
  if (index.cells_.size() != 0) fatal("GridIndex: cells adopted by an index that already holds cells");
  for (const PlacedCell& cell : cells) ensure_grid_extent(index, cell.at.row, cell.at.col);
  index.cells_ = std::move(bound);
}

void remove_cell_id(GridIndex& index, CellId cell) { index.cells_.remove(cell); }

std::vector<LineId> insert_lines(GridIndex& index, LineAxis axis, std::uint32_t at, std::uint32_t count) {
  const std::uint32_t pos = std::min(at, axis == LineAxis::Rows ? index.row_count() : index.col_count());
  std::vector<LineId> fresh(count);
  for (LineId& id : fresh) id = index.generator_->draw();
  index.splice_lines(axis, pos, 0, fresh);
  index.cells_.shift_from(axis == LineAxis::Rows, pos, count);
  return fresh;
}

std::vector<CellId> delete_lines(GridIndex& index, LineAxis axis, std::uint32_t at, std::uint32_t count) {
  if (std::uint64_t(at) + count > (axis == LineAxis::Rows ? index.row_count() : index.col_count()))
    fatal("GridIndex: lines deleted past the last one");
  const bool rows = axis == LineAxis::Rows;
  std::vector<CellId> removed = index.cells_.remove_band(rows, at, count);
  index.cells_.shift_from(rows, at + count, -std::int64_t(count));
  index.splice_lines(axis, at, count, {});
  return removed;
}

}  // namespace zem::doc
