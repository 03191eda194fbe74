#include "compute/core/crates/compute-graph/src/reader_pairs.hpp"

#include <algorithm>

#include "compute/core/crates/compute-graph/src/grouped_fill.hpp"

namespace zem::graph {

ReaderPairs gather_reader_pairs(const PrecedentsTable& lists, std::span<const std::uint32_t> nodes) {
  // Pieces of the nodes are counted, then written from their offsets.
  const std::size_t pieces = std::max<std::size_t>(1, std::min<std::size_t>(64, nodes.size() / kMinPooledItems));
  auto piece_begin = [&](std::size_t piece) { return nodes.size() * piece / pieces; };
  std::vector<std::size_t> cells_before(pieces + 1, 0);
  std::vector<std::size_t> ranges_before(pieces + 1, 0);
  parallel_for(pieces, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t piece = begin; piece < end; ++piece) {
      std::size_t cells = 0;
      std::size_t ranges = 0;
      for (std::size_t i = piece_begin(piece); i < piece_begin(piece + 1); ++i) {
        for (const Precedent& p : *lists.find(nodes[i])) ++(p.is_cell() ? cells : ranges);
      }
      cells_before[piece + 1] = cells;
      ranges_before[piece + 1] = ranges;
    }
  });
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    cells_before[piece + 1] += cells_before[piece];
    ranges_before[piece + 1] += ranges_before[piece];
  }
  ReaderPairs pairs;
  pairs.named.resize(cells_before[pieces]);
  pairs.named_readers.resize(cells_before[pieces]);
  pairs.keys.resize(ranges_before[pieces]);
  pairs.key_readers.resize(ranges_before[pieces]);
  parallel_for(pieces, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t piece = begin; piece < end; ++piece) {
      std::size_t cell_at = cells_before[piece];
      std::size_t range_at = ranges_before[piece];
      for (std::size_t i = piece_begin(piece); i < piece_begin(piece + 1); ++i) {
        const PrecedentsTable::Entry& entry = lists.entry(nodes[i]);
        for (const Precedent& p : entry.value) {
          if (p.is_cell()) {
            pairs.named[cell_at] = p.cell_id();
            pairs.named_readers.cells[cell_at] = entry.key;
            pairs.named_readers.nodes[cell_at++] = nodes[i];
          } else {
            pairs.keys[range_at] = p.key();
            pairs.key_readers.cells[range_at] = entry.key;
            pairs.key_readers.nodes[range_at++] = nodes[i];
          }
        }
      }
    }
  });
  return pairs;
}

}  // namespace zem::graph
