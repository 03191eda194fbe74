#pragma once

// Registered formulas evaluated again in dependency order: all of them, or
// those a change reaches. The scheduler's own recalculation driver, with its
// time budget and its pass over circular references, replaces these once it
// is built.

#include <expected>
#include <span>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// Each first registers again from its text every formula whose registration
// was refused, and evaluates it too. Each fails, after evaluating the rest,
// when formulas lie on a cycle.

// Every registered formula.
std::expected<domain::RecalcResult, ComputeError> recalculate_all(scheduler::RecalcState& state,
                                                                  mirror::DocMirror& mirror);

// The given cells, every volatile one and everything that depends on them.
std::expected<domain::RecalcResult, ComputeError> recalculate_reached(scheduler::RecalcState& state,
                                                                      mirror::DocMirror& mirror,
                                                                      std::span<const cell::CellId> changed);

}  // namespace zem::core::store
