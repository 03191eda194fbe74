#include "compute/core/crates/compute-document/src/identity.hpp"

#include <limits>

#include "compute/core/crates/compute-document/src/hex.hpp"

namespace zem::doc {

u128 IdentityGenerator::draw() {
  const std::uint64_t sequence = next_.fetch_add(1, std::memory_order_relaxed);
  return (base_ >> 64 << 64) | (std::uint64_t(base_) | sequence);
}

std::uint64_t sequence_start_after(std::optional<u128> largest_identity) {
  constexpr std::uint64_t gap = 100000;
  if (!largest_identity) return gap;
  const std::uint64_t low = std::uint64_t(*largest_identity);
  return low > std::numeric_limits<std::uint64_t>::max() - gap ? std::numeric_limits<std::uint64_t>::max() : low + gap;
}

std::optional<CellId> GridIndex::cell_at(std::uint32_t row, std::uint32_t col) const {
  auto found = cell_by_position_.find({row, col});
  if (found == cell_by_position_.end()) return std::nullopt;
  return found->second;
}

std::optional<CellPosition> GridIndex::position_of(CellId cell) const {
  auto found = position_by_cell_.find(cell);
  if (found == position_by_cell_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::uint32_t> GridIndex::row_position(LineId row) const {
  auto found = row_index_.find(row);
  if (found == row_index_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::uint32_t> GridIndex::col_position(LineId col) const {
  auto found = col_index_.find(col);
  if (found == col_index_.end()) return std::nullopt;
  return found->second;
}

std::optional<LineId> GridIndex::row_id_at(std::uint32_t row) const {
  if (row >= rows_.size()) return std::nullopt;
  return rows_[row];
}

std::optional<LineId> GridIndex::col_id_at(std::uint32_t col) const {
  if (col >= cols_.size()) return std::nullopt;
  return cols_[col];
}

void GridIndex::append_line(std::vector<LineId>& list, std::unordered_map<LineId, std::uint32_t, WordHash>& index,
                            LineId id) {
  index[id] = std::uint32_t(list.size());
  list.push_back(id);
}

void GridIndex::draw_lines(std::vector<LineId>& list, std::unordered_map<LineId, std::uint32_t, WordHash>& index,
                           std::size_t wanted, IdentityGenerator& generator) {
  if (list.size() >= wanted) return;
  list.reserve(wanted);
  index.reserve(wanted);
  while (list.size() < wanted) append_line(list, index, generator.draw());
}

GridIndex new_grid_index(SheetId sheet, std::uint32_t rows, std::uint32_t cols, SharedIdentityGenerator generator) {
  GridIndex index(sheet, std::move(generator));
  GridIndex::draw_lines(index.rows_, index.row_index_, rows, *index.generator_);
  GridIndex::draw_lines(index.cols_, index.col_index_, cols, *index.generator_);
  return index;
}

GridIndex grid_index_from_order(SheetId sheet, std::span<const std::string> row_texts,
                                std::span<const std::string> col_texts, SharedIdentityGenerator generator) {
  GridIndex index(sheet, std::move(generator));
  auto read = [](std::span<const std::string> texts, std::vector<LineId>& list,
                 std::unordered_map<LineId, std::uint32_t, WordHash>& lines) {
    list.reserve(texts.size());
    lines.reserve(texts.size());
    for (const auto& text : texts)
      if (auto id = parse_id_hex(text)) GridIndex::append_line(list, lines, *id);
  };
  read(row_texts, index.rows_, index.row_index_);
  read(col_texts, index.cols_, index.col_index_);
  return index;
}

void ensure_grid_extent(GridIndex& index, std::uint32_t row, std::uint32_t col) {
  GridIndex::draw_lines(index.rows_, index.row_index_, std::size_t(row) + 1, *index.generator_);
  GridIndex::draw_lines(index.cols_, index.col_index_, std::size_t(col) + 1, *index.generator_);
}

CellId grid_cell_id_at(GridIndex& index, std::uint32_t row, std::uint32_t col) {
  ensure_grid_extent(index, row, col);
  auto [slot, fresh] = index.cell_by_position_.try_emplace({row, col});
  if (fresh) {
    slot->second = CellId(index.generator_->draw());
    index.position_by_cell_[slot->second] = {row, col};
  }
  return slot->second;
}

void assign_cell_id(GridIndex& index, CellId cell, std::uint32_t row, std::uint32_t col) {
  ensure_grid_extent(index, row, col);
  const CellPosition position{row, col};
  if (auto held = index.cell_by_position_.find(position); held != index.cell_by_position_.end() && held->second != cell)
    index.position_by_cell_.erase(held->second);
  if (auto old = index.position_by_cell_.find(cell); old != index.position_by_cell_.end() && old->second != position)
    index.cell_by_position_.erase(old->second);
  index.cell_by_position_[position] = cell;
  index.position_by_cell_[cell] = position;
}

void remove_cell_id(GridIndex& index, CellId cell) {
  auto found = index.position_by_cell_.find(cell);
  if (found == index.position_by_cell_.end()) return;
  index.cell_by_position_.erase(found->second);
  index.position_by_cell_.erase(found);
}

}  // namespace zem::doc
