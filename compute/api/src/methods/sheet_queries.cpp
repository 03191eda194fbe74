#include "compute/api/requests/src/sheet_queries.hpp"
#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"

namespace zem::methods {

using py::Access;

std::span<const PyMethodDef> sheet_queries() {
  return ComputeEngine::family<
      py::Method<"compute_get_sheet_meta", Access::shared, &requests::sheet_meta, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_sheet_name", Access::shared, &requests::sheet_name, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_sheet_index", Access::shared, &requests::sheet_index, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_sheet_order", Access::shared, &requests::all_sheet_ids>,
      py::Method<"compute_is_sheet_hidden", Access::shared, &requests::is_sheet_hidden, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_tab_color_query", Access::shared, &requests::tab_color, py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_visible_sheet_ids", Access::shared, &requests::visible_sheet_ids>,
      py::Method<"compute_get_view_options_query", Access::shared, &requests::view_options,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_scroll_position_query", Access::shared, &requests::scroll_position,
                 py::sheet_id<"sheet_id">>,
      py::Method<"compute_get_all_sheet_ids", Access::shared, &requests::all_sheet_ids>,
      py::Method<"compute_get_hidden_sheet_ids", Access::shared, &requests::hidden_sheet_ids>,
      py::Method<"compute_count_visible_sheets", Access::shared, &requests::count_visible_sheets>,
      py::Method<"compute_get_first_sheet_id", Access::shared, &requests::first_sheet_id>>();
}

}  // namespace zem::methods
