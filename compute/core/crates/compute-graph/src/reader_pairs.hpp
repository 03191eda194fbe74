#pragma once

// What the reverse tables gain from a run of stored lists: every (named cell,
// reader) pair and every (rectangle, reader) pair, in list order, gathered
// on the worker pool.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/precedents_table.hpp"
#include "platform/base/src/prefaulted_pages.hpp"

namespace zem::graph {

struct Readers {
  BigArray<CellId> cells;
  BigArray<std::uint32_t> nodes;
  void resize(std::size_t n) {
    cells.resize(n);
    nodes.resize(n);
  }
};

struct ReaderPairs {
  BigArray<CellId> named;
  Readers named_readers;
  BigArray<RangeKey> keys;
  Readers key_readers;
};

// The pairs of the lists stored under `nodes`, which all have one.
ReaderPairs gather_reader_pairs(const PrecedentsTable& lists, std::span<const std::uint32_t> nodes);

}  // namespace zem::graph
