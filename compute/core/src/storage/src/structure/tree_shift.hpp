#pragma once

// Registered formula trees name empty positions by position rather than by
// identity; after rows or columns move, those positions move the way the
// cells around them did.

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

// Whole-column and whole-row ranges read one axis of their corners only: a
// corner held by the identity of a cell that a deletion may remove is held by
// its position instead, before the change. Whether the tree changed.
bool pin_line_range_corners(parser::ASTNode& tree, const mirror::DocMirror& mirror);

// Positions on `sheet` moved by the change, as the cells there moved; a
// reference with a position inside a deleted band becomes #REF!. Whether the
// tree changed.
bool shift_tree_positions(parser::ASTNode& tree, cell::SheetId sheet, const domain::StructureChange& change);

// Whether the formula's value can follow from where it or what it reads
// stands, rather than from values alone: ROW, COLUMN, CELL, FORMULATEXT and
// the like.
bool reveals_position(const parser::ASTNode& tree);

}  // namespace zem::core::store
