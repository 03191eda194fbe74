#pragma once

// One entry for every storage mutation: its checks before anything is
// written, its work, and the completion of the recalculation it ran.

#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/mutations/storage_mutation.hpp"

namespace zem::core::store {

MutationOutcome apply_storage_mutation(EngineState& state, StorageMutation mutation);

}  // namespace zem::core::store
