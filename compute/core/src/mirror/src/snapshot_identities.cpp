#include "compute/core/src/mirror/src/snapshot_identities.hpp"

#include <algorithm>

#include "compute/core/src/error/src/uuid_identity.hpp"
#include "platform/base/src/prefaulted_pages.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::mirror {

namespace {

// Cells per piece read on one worker.
constexpr std::size_t kPiece = 16384;

struct PieceResult {
  std::optional<UnreadableCell> unreadable;
  std::optional<cell::u128> largest;
};

void keep_largest(std::optional<cell::u128>& largest, std::optional<cell::u128> candidate) {
  if (candidate && (!largest || *candidate > *largest)) largest = candidate;
}

SheetIdentities read_sheet(const domain::SheetSnapshot& sheet, std::optional<cell::u128>& largest) {
  SheetIdentities read;
  if (auto id = uuid_identity(sheet.id)) {
    read.id = cell::SheetId(*id);
    keep_largest(largest, *id);
  } else {
    read.id = std::unexpected(std::move(id.error()));
  }
  const std::size_t count = sheet.cells.size();
  // First touched by the pool rather than by this thread alone.
  read.cells.reserve(count);
  prefault_storage(read.cells.data(), count * sizeof(doc::PlacedCell));
  read.cells.resize(count);
  const std::size_t pieces = (count + kPiece - 1) / kPiece;
  std::vector<PieceResult> results(pieces);
  parallel_for(pieces, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t piece = begin; piece < end; ++piece) {
      PieceResult& result = results[piece];
      for (std::size_t i = piece * kPiece; i < std::min(count, (piece + 1) * kPiece); ++i) {
        const domain::CellData& cell = sheet.cells[i];
        auto id = uuid_identity(cell.cellId);
        if (!id) {
          if (!result.unreadable) result.unreadable = UnreadableCell{i, std::move(id.error())};
          continue;
        }
        read.cells[i] = doc::PlacedCell(cell::CellId(*id), {cell.row, cell.col});
        keep_largest(result.largest, *id);
      }
    }
  });
  for (PieceResult& result : results) {
    if (!read.unreadable && result.unreadable) read.unreadable = std::move(result.unreadable);
    keep_largest(largest, result.largest);
  }
  return read;
}

}  // namespace

SnapshotIdentities read_snapshot_identities(std::span<const domain::SheetSnapshot> sheets) {
  SnapshotIdentities identities;
  identities.sheets.reserve(sheets.size());
  for (const domain::SheetSnapshot& sheet : sheets) identities.sheets.push_back(read_sheet(sheet, identities.largest));
  return identities;
}

}  // namespace zem::core::mirror
