#include "compute/api/requests/src/viewport_registry.hpp"

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"

namespace zem::requests {

Changed register_viewport(EngineState& state, std::string viewport_id, SheetId sheet, std::uint32_t start_row,
                          std::uint32_t start_col, std::uint32_t end_row, std::uint32_t end_col) {
  state.viewports[std::move(viewport_id)] = {sheet, start_row, start_col, end_row, end_col, 0};
  return core::store::new_mutation_result();
}

Changed unregister_viewport(EngineState& state, std::string viewport_id) {
  state.viewports.erase(viewport_id);
  return core::store::new_mutation_result();
}

Changed update_viewport_bounds(EngineState& state, std::string viewport_id, std::uint32_t start_row,
                               std::uint32_t start_col, std::uint32_t end_row, std::uint32_t end_col) {
  if (auto found = state.viewports.find(viewport_id); found != state.viewports.end()) {
    core::store::ViewportEntry& entry = found->second;
    entry.start_row = start_row;
    entry.start_col = start_col;
    entry.end_row = end_row;
    entry.end_col = end_col;
  }
  return core::store::new_mutation_result();
}

Changed reset_sheet_viewports(EngineState& state, SheetId sheet) {
  std::erase_if(state.viewports, [sheet](const auto& entry) { return entry.second.sheet_id == sheet; });
  return core::store::new_mutation_result();
}

std::string registered_viewports(EngineState& state) {
  std::string out = "[";
  for (const auto& [id, entry] : state.viewports) {
    if (out.size() > 1) out.push_back(',');
    out.push_back('[');
    append_text(out, id);
    out.push_back(',');
    append_id(out, entry.sheet_id.value);
    for (std::uint32_t bound : {entry.start_row, entry.start_col, entry.end_row, entry.end_col}) {
      out.push_back(',');
      append_uint(out, bound);
    }
    out.push_back(']');
  }
  out.push_back(']');
  return out;
}

}  // namespace zem::requests
