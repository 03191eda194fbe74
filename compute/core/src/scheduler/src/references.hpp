#pragma once

// A formula's precedent list: the cells and rectangles its tree reads,
// placed through the mirror, with cells inside spilled arrays tied to the
// formula that spills them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

// One rectangle of a resolved structured reference: the listed columns of
// rows first_row to last_row.
struct StructuredRegion {
  std::vector<std::uint32_t> columns;
  std::uint32_t first_row = 0;
  std::uint32_t last_row = 0;
};

// Resolves a structured reference's specifiers against a table; supplied by
// the table computation.
class StructuredRefResolver {
 public:
  virtual ~StructuredRefResolver() = default;
  virtual std::optional<std::vector<StructuredRegion>> resolve_structured_ref(
      std::span<const parser::StructuredSpecifier> specifiers, const mirror::TableRecord& table,
      std::optional<std::uint32_t> formula_row) const = 0;
};

struct ReferenceCollection {
  graph::PrecedentList precedents;
  bool is_volatile = false;
};

// Walks the tree in the context of `sheet` (the formula cell's sheet, or a
// defined name's scope sheet). Never fails: what cannot be resolved adds less.
ReferenceCollection collect_references(const parser::ASTNode& formula, cell::SheetId sheet,
                                       const mirror::DocMirror& mirror, std::optional<std::uint32_t> formula_row,
                                       const StructuredRefResolver& tables);

}  // namespace zem::core::scheduler
