#pragma once

// Every registered formula evaluated again in dependency order. The
// scheduler's own full recalculation, with its time budget and its pass over
// circular references, replaces this once it is built.

#include <expected>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// Formulas whose registration was refused are registered again from their
// text first. Fails, after evaluating the rest, when formulas lie on a cycle.
std::expected<domain::RecalcResult, ComputeError> recalculate_all(scheduler::RecalcState& state,
                                                                  mirror::DocMirror& mirror);

}  // namespace zem::core::store
