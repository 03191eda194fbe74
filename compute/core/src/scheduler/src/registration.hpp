#pragma once

// A cell's formula text turned into everything recalculation needs: its tree,
// identity form, precedents, volatility, dynamic-array flag and read
// rectangles. Never fails: a text that does not parse leaves #NAME? in the
// cell, one that would close a cycle #REF!, and both keep their text.

#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

void register_formula(RecalcState& state, mirror::DocMirror& mirror, CellId cell, SheetId sheet, std::string formula,
                      bool skip_cycle_check);
void unregister_formula(RecalcState& state, mirror::DocMirror& mirror, CellId cell);

// "[@" not preceded by a name character gets the table's name in front,
// outside string literals.
std::string qualify_this_row_refs(std::string_view text, std::string_view table);

// The identity form of a parsed formula, identities drawn from `resolver`;
// none when the text cannot be written in that form.
std::optional<parser::IdentityFormula> identity_form(const parser::ASTNode& tree, std::string_view text,
                                                     const parser::IdentityLookup& resolver, SheetId sheet);

// Whether the formula yields an array that spills.
bool detect_dynamic_array(const parser::ASTNode& tree);

// Whether the cell reaches itself through `precedents` and the graph.
bool closes_cycle(const RecalcState& state, const mirror::DocMirror& mirror, CellId cell,
                  const graph::PrecedentList& precedents);

}  // namespace zem::core::scheduler
