#pragma once

// What the scheduler keeps between recalculations: the dependency graph,
// the registered formulas with their trees, the texts of every formula whose
// registration was attempted, and the rectangles each formula reads.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::scheduler {

using cell::CellId;
using cell::SheetId;
using graph::RangeKey;

// New cell identities: the base with its low half OR-ed with a counter drawn atomically.
class CellIdAllocator {
 public:
  CellIdAllocator(cell::u128 base, std::uint64_t first) : base_(base), counter_(first) {}
  CellId next() {
    const std::uint64_t n = counter_.fetch_add(1, std::memory_order_relaxed);
    return CellId(std::uint64_t(base_ >> 64), std::uint64_t(base_) | n);
  }

 private:
  cell::u128 base_;
  std::atomic<std::uint64_t> counter_;
};

struct RegisteredFormula {
  parser::ASTNode ast{parser::node::Omitted{}};
  bool is_dynamic_array = false;
};

struct RecalcState {
  graph::DependencyGraph graph;
  std::shared_ptr<CellIdAllocator> cell_ids = std::make_shared<CellIdAllocator>(0, 1);
  FlatMap<CellId, RegisteredFormula> formulas;
  // An entry without a `formulas` entry is a registration deferred or refused.
  FlatMap<CellId, std::string> formula_texts;
  FlatMap<CellId, std::vector<RangeKey>> range_reads;
  // True while data tables are being evaluated: they do not nest.
  bool data_tables_running = false;
};

}  // namespace zem::core::scheduler
