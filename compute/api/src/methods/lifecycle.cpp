#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

std::span<const PyMethodDef> lifecycle() {
  return ComputeEngine::family<
      py::Method<"take_lifecycle_result", py::Access::exclusive, &take_lifecycle_result<EngineState>>>();
}

}  // namespace zem::methods
