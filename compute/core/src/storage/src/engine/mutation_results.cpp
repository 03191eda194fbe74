#include "compute/core/src/storage/src/engine/mutation_results.hpp"

#include <utility>

namespace zem::core::store {

domain::RecalcResult new_recalc_result() { return {}; }

domain::MutationResult new_mutation_result() { return {}; }

domain::MutationResult mutation_result_from_recalc(domain::RecalcResult recalc) {
  domain::MutationResult result = new_mutation_result();
  result.recalc = std::move(recalc);
  return result;
}

domain::MutationResult with_created_id(domain::MutationResult result, std::string_view id) {
  result.data = json::JsonValue(id);
  return result;
}

}  // namespace zem::core::store
