#pragma once

// What the scheduler keeps between recalculations: the dependency graph,
// the registered formulas with their trees, the texts of every formula whose
// registration was attempted, and the rectangles each formula reads.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/eval/src/engine/program.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::scheduler {

using cell::CellId;
using cell::SheetId;
using graph::RangeKey;

// New cell identities come from the engine's one identity source, which
// rows, columns and cells made elsewhere draw from too, so none collide.
using CellIdAllocator = doc::IdentityGenerator;

struct RegisteredFormula {
  RegisteredFormula() = default;
  RegisteredFormula(parser::ASTNode tree, bool dynamic)
      : ast(std::move(tree)), is_dynamic_array(dynamic), program(eval::FormulaProgram::compile(ast)) {}

  parser::ASTNode ast{parser::node::Omitted{}};
  bool is_dynamic_array = false;
  // The flat form of plain arithmetic, run in place of the tree when present.
  std::optional<eval::FormulaProgram> program;
};

// How circular references are evaluated: once each, or iterated until the
// largest change falls below max_change.
struct CalcSettings {
  bool iterative = false;
  std::uint32_t max_iterations = 100;
  double max_change = 0.001;
};

struct RecalcState {
  // How long one full pass may take before its remaining cells give #CALC!.
  std::chrono::nanoseconds budget = std::chrono::seconds(30);
  CalcSettings settings;
  // Each sheet's place in the workbook's sheet order; circular cells are
  // evaluated sheet by sheet in that order.
  FlatMap<SheetId, std::uint64_t> sheet_order;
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
