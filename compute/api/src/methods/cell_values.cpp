#include "compute/api/requests/src/cell_values.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> cell_values() {
  return ComputeEngine::family<
      py::Method<"compute_get_cell_value", Access::shared, &requests::cell_value, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_raw_cell_data", Access::shared, &requests::raw_cell_data, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">, py::flag<"include_formula">>,
      py::Method<"compute_get_cell_info", Access::shared, &requests::cell_info, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_value_for_editing", Access::shared, &requests::value_for_editing,
                 py::sheet_id<"sheet_id">, py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_formula", Access::shared, &requests::formula, py::cell_id<"cell_id">>>();
}

}  // namespace zem::methods
