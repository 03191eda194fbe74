#pragma once

// The empty records every changing request starts from and fills in.

#include <string_view>

#include "domain-types/src/mutation_result.hpp"

namespace zem::core::store {

domain::RecalcResult new_recalc_result();
domain::MutationResult new_mutation_result();
// A mutation result reporting only the given recalculation.
domain::MutationResult mutation_result_from_recalc(domain::RecalcResult recalc);
// Reports the id of the object a request created under "data", replacing any
// earlier data.
domain::MutationResult with_created_id(domain::MutationResult result, std::string_view id);

}  // namespace zem::core::store
