#pragma once

// Sheets whose every cell holds a computed value, as the evaluation and
// scheduler benchmarks build them, and parsing with plain positions.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "domain-types/src/sheet_snapshot.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::bench {

// An identity per position, spread over both halves as real identities are.
inline cell::CellId cell_at(std::uint32_t row, std::uint32_t col) {
  const std::uint64_t place = (std::uint64_t(row) << 8) | col;
  return cell::CellId((cell::u128(place * 0x9E3779B97F4A7C15ull) << 64) | (place + 1));
}

// Every cell of `rows` x `cols` holds value_of(row, col).
template <class F>
domain::SheetSnapshot filled_sheet(cell::SheetId sheet, std::uint32_t rows, std::uint32_t cols, F&& value_of) {
  domain::SheetSnapshot snapshot{uuid::to_hex(uuid::from_u128(sheet.value)), "Data", rows, cols, {}};
  snapshot.cells.reserve(std::size_t(rows) * cols);
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < cols; ++c) {
      domain::CellData cell;
      cell.cellId = uuid::to_hex(uuid::from_u128(cell_at(r, c).value));
      cell.row = r;
      cell.col = c;
      cell.value = value_of(r, c);
      snapshot.cells.push_back(std::move(cell));
    }
  }
  return snapshot;
}

template <class F>
core::mirror::DocMirror filled_mirror(cell::SheetId sheet, std::uint32_t rows, std::uint32_t cols, F&& value_of) {
  core::mirror::DocMirror mirror;
  if (!core::mirror::mirror_load_sheet(mirror, filled_sheet(sheet, rows, cols, std::forward<F>(value_of)))) std::abort();
  return mirror;
}

// Every reference stays a position on the given sheet.
class PositionalResolver final : public parser::SheetResolver {
 public:
  explicit PositionalResolver(cell::SheetId sheet) : sheet_(sheet) {}
  parser::RefTarget resolve_cell(cell::SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<cell::SheetId> lookup_sheet(std::string_view) const override { return std::nullopt; }
  cell::SheetId current_sheet() const override { return sheet_; }

 private:
  cell::SheetId sheet_;
};

}  // namespace zem::bench
