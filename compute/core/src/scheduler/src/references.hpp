#pragma once

// A formula's precedent list: the cells and rectangles its tree reads,
// placed through the mirror, with cells inside spilled arrays tied to the
// formula that spills them.

#include <cstdint>
#include <optional>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

struct ReferenceCollection {
  graph::PrecedentList precedents;
  bool is_volatile = false;
};

// Walks the tree in the context of `sheet` (the formula cell's sheet, or a
// defined name's scope sheet). Never fails: what cannot be resolved adds less.
ReferenceCollection collect_references(const parser::ASTNode& formula, cell::SheetId sheet,
                                       const mirror::DocMirror& mirror, std::optional<std::uint32_t> formula_row);

}  // namespace zem::core::scheduler
