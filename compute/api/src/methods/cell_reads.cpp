#include "compute/api/requests/src/cell_reads.hpp"
#include "compute/api/requests/src/range_reads.hpp"
#include "compute/api/requests/src/value_reads.hpp"
#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> cell_reads() {
  return ComputeEngine::family<
      py::Method<"compute_get_cell_data", Access::shared, &requests::cell_data, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_cell_data_by_id_hex", Access::shared, &requests::cell_data_by_id_hex,
                 py::sheet_id<"sheet_id">, py::text<"cell_id_hex">>,
      py::Method<"compute_get_all_cells_doc", Access::shared, &requests::all_cells_doc, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_cells_in_range_doc", Access::shared, &requests::cells_in_range_doc,
                 py::sheet_id<"sheet_id">, py::u32<"start_row">, py::u32<"start_col">, py::u32<"end_row">,
                 py::u32<"end_col">>,
      py::Method<"compute_get_cell_count", Access::shared, &requests::cell_count, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_cell_id_at", Access::shared, &requests::cell_id_at, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_cell_id_at_doc", Access::shared, &requests::cell_id_at_doc, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_cell_position", Access::shared, &requests::cell_position, py::sheet_id<"_sheet_id">,
                 py::text<"cell_id_hex">>,
      py::Method<"compute_get_cells_in_range", Access::shared, &requests::cells_in_range, py::sheet_id<"sheet_id">,
                 py::u32<"start_row">, py::u32<"start_col">, py::u32<"end_row">, py::u32<"end_col">>,
      py::Method<"compute_get_display_value", Access::shared, &requests::display_value, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_format_cell_value_for_display", Access::shared, &requests::display_value,
                 py::sheet_id<"sheet_id">, py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_effective_value", Access::shared, &requests::effective_value, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_evaluate_expression", Access::shared, &requests::evaluate_expression,
                 py::sheet_id<"sheet_id">, py::text<"expression">>,
      py::Method<"compute_get_raw_value", Access::shared, &requests::raw_value, py::sheet_id<"sheet_id">,
                 py::u32<"row">, py::u32<"col">>,
      py::Method<"compute_get_range_with_identity", Access::shared, &requests::range_with_identity,
                 py::sheet_id<"sheet_id">, py::u32<"start_row">, py::u32<"start_col">, py::u32<"end_row">,
                 py::u32<"end_col">>,
      py::Method<"compute_resolve_cell_positions", Access::shared, &requests::resolve_cell_positions,
                 py::json_text<std::vector<std::string>, "cell_id_hexes">>>();
}

}  // namespace zem::methods
