#include "compute/api/requests/src/viewport_registry.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"
#include "domain-types/src/mutation_result_json.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> viewports() {
  return ComputeEngine::family<
      py::Method<"compute_register_viewport", Access::exclusive, &requests::register_viewport,
                 py::text<"viewport_id">, py::sheet_id<"sheet_id">, py::u32<"start_row">, py::u32<"start_col">,
                 py::u32<"end_row">, py::u32<"end_col">>,
      py::Method<"compute_unregister_viewport", Access::exclusive, &requests::unregister_viewport,
                 py::text<"viewport_id">>,
      py::Method<"compute_update_viewport_bounds", Access::exclusive, &requests::update_viewport_bounds,
                 py::text<"viewport_id">, py::u32<"start_row">, py::u32<"start_col">, py::u32<"end_row">,
                 py::u32<"end_col">>,
      py::Method<"compute_reset_sheet_viewports", Access::exclusive, &requests::reset_sheet_viewports,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_reset_viewport_state", Access::exclusive, &requests::reset_sheet_viewports,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_registered_viewports", Access::shared, &requests::registered_viewports>>();
}

}  // namespace zem::methods
