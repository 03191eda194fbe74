#include "compute/core/src/storage/src/mutations/mutation_checks.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "platform/base/src/flat_hash.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::core::store {

namespace {

struct SheetPosition {
  cell::SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const SheetPosition&, const SheetPosition&) = default;
};

struct SheetPositionHash {
  std::size_t operator()(const SheetPosition& p) const noexcept {
    return hash_words({p.sheet.low(), p.sheet.high(), std::uint64_t(p.row) << 32 | p.col});
  }
};

ComputeError invalid(std::string text) { return ComputeError{ComputeError::Kind::InvalidInput, std::move(text)}; }

}  // namespace

std::expected<void, ComputeError> check_range(const CellRange& r) {
  if (r.end_row > parser::sheet_rows || r.end_col > parser::sheet_cols) {
    return std::unexpected(invalid(fmt::format("Range ({},{})..({},{}) exceeds sheet bounds ({}x{})", r.start_row,
                                               r.start_col, r.end_row, r.end_col, parser::sheet_rows,
                                               parser::sheet_cols)));
  }
  if (r.start_row > r.end_row || r.start_col > r.end_col) {
    return std::unexpected(invalid(fmt::format("Invalid range: start ({},{}) > end ({},{})", r.start_row, r.start_col,
                                               r.end_row, r.end_col)));
  }
  return {};
}

std::expected<void, ComputeError> check_no_duplicate_positions(std::span<const PositionEdit> edits) {
  FlatSet<SheetPosition, SheetPositionHash> seen(edits.size());
  for (const PositionEdit& edit : edits) {
    if (!seen.insert({edit.sheet, edit.row, edit.col})) {
      return std::unexpected(invalid(fmt::format("Duplicate coordinate ({}, {}) in batch write", edit.row, edit.col)));
    }
  }
  return {};
}

}  // namespace zem::core::store
