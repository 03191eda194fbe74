#include "compute/api/requests/src/sync.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> sync() {
  return ComputeEngine::family<
      py::Method<"compute_encode_state_vector", Access::shared, &requests::encode_state_vector>,
      py::Method<"compute_encode_diff", Access::shared, &requests::encode_diff, py::bytes<"remote_sv">>,
      py::Method<"compute_sync_full_state", Access::shared, &requests::full_state>>();
}

}  // namespace zem::methods
