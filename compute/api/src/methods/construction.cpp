#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

std::span<const PyMethodDef> construction() {
  return ComputeEngine::family<
      py::StaticMethod<"init_from_doc_state", &construct_from_doc_state, py::bytes<"state">>>();
}

}  // namespace zem::methods
