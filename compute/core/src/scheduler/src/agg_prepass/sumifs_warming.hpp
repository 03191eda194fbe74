#pragma once

// SUMIF and SUMIFS group maps built once on the engine thread for the cells a
// pass evaluates by levels, then handed to the worker threads instead of
// being rebuilt on each of them.

#include <vector>

#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/sweep.hpp"

namespace zem::core::scheduler {

// The ranges of one SUMIF or SUMIFS call; criteria values play no part.
struct SumifsSignature {
  ColumnSlice sum;
  std::vector<ColumnSlice> criteria;
  friend bool operator==(const SumifsSignature&, const SumifsSignature&) = default;
};

// Adds, once each and in discovery order, the signatures of the calls found
// at the top of the formula, under IF, the first argument of IFNA and
// IFERROR, and arithmetic.
void collect_sumifs_signatures(const parser::ASTNode& root, AddressResolver& resolver,
                               std::vector<SumifsSignature>& signatures);

// Builds the maps of the signatures whose columns are stored and hold no
// formula still to be evaluated; others are left to be built on demand.
void warm_sumifs_cache(const std::vector<SumifsSignature>& signatures, const SweepInputs& in);

}  // namespace zem::core::scheduler
