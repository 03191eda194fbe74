#include "compute/api/requests/src/size_queries.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> size_queries() {
  return ComputeEngine::family<
      py::Method<"compute_get_col_width_chars_query", Access::shared, &requests::col_width_chars,
                 py::sheet_id<"sheet_id">, py::u32<"col">>,
      py::Method<"compute_get_col_width_query", Access::shared, &requests::col_width_px, py::sheet_id<"sheet_id">,
                 py::u32<"col">>,
      py::Method<"compute_get_col_widths_batch_chars", Access::shared, &requests::col_widths_chars,
                 py::sheet_id<"sheet_id">, py::u32<"start_col">, py::u32<"end_col">>,
      py::Method<"compute_get_col_widths_batch", Access::shared, &requests::col_widths_px, py::sheet_id<"sheet_id">,
                 py::u32<"start_col">, py::u32<"end_col">>,
      py::Method<"compute_get_default_col_width_chars", Access::shared, &requests::default_col_width_chars,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_default_col_width", Access::shared, &requests::default_col_width_px,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_default_row_height", Access::shared, &requests::default_row_height_px,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_hidden_rows", Access::shared, &requests::hidden_rows, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_hidden_columns", Access::shared, &requests::hidden_columns, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_frozen_panes_query", Access::shared, &requests::frozen_panes,
                 py::sheet_id<"sheet_id">>>();
}

}  // namespace zem::methods
