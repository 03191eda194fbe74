#include "compute/core/src/storage/src/engine/cell_input.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/engine/cell_record_writer.hpp"
#include "compute/core/src/storage/src/cells/values.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/engine/own_writes.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {

ClassifiedInput classify_typed_input(std::string_view input) {
  if (!input.empty() && input.front() == '\0') return {value::CellValue::text(""), std::nullopt};
  const std::string_view trimmed = value::trim_unicode_space(input);
  if (trimmed.empty()) return {};
  if (trimmed.front() == '=') return {value::CellValue(), std::string(trimmed.substr(1))};
  return {classify_cell_input(trimmed), std::nullopt};
}

value::CellValue classify_cell_input(std::string_view text) { return to_cell_value(parse_cell_input(text)); }

std::string registration_input(const ClassifiedInput& input, std::string_view typed) {
  if (input.formula) return "=" + *input.formula;
  if (input.value.as_error()) return std::string(value::trim_unicode_space(typed));
  if (const auto* text = input.value.as_text(); text && (*text)->empty()) return std::string(1, '\0');
  return value_input_text(input.value);
}

void write_cell_to_document(doc::DocHandles& document, GridIndexes& grids, cell::SheetId sheet, cell::CellId cell,
                            std::uint32_t row, std::uint32_t col, const value::CellValue& value,
                            std::optional<std::string_view> formula) {
  auto grid = grids.find(sheet);
  if (grid == grids.end()) return;
  auto txn = document.doc->write("user");
  CellRecordWriter(txn, document.roots).write(grid->second, cell, row, col, value, formula);
}

std::expected<std::pair<std::string, domain::MutationResult>, ComputeError> apply_cell_input(
    EngineState& state, cell::SheetId sheet, cell::CellId cell, std::uint32_t row, std::uint32_t col,
    std::string_view input) {
  ClassifiedInput classified = classify_typed_input(input);
  {
    OwnWrites own(state.observer_mute);
    write_cell_to_document(state.document, state.grid_indexes, sheet, cell, row, col, classified.value,
                           classified.formula);
  }
  const value::CellValue* now = mirror::cell_value_by_id(state.mirror, cell);
  value::CellValue old_value = now ? *now : value::CellValue();
  mirror::mirror_write_cell(state.mirror, sheet, cell, row, col, classified.value, std::nullopt);
  domain::RecalcResult result =
      ZEM_TRY(recalc_after_write(state, sheet, cell, row, col, registration_input(classified, input)));
  const doc::IdHex cell_hex = doc::id_hex(cell.value);
  for (domain::ChangedCell& changed : result.changedCells) {
    if (changed.cellId == cell_hex.view() && !changed.oldValue) {
      changed.oldValue = std::move(old_value);
      break;
    }
  }
  complete_recalc_result(state, result);
  std::string patch = build_changed_cells_patch(state);
  return std::pair{std::move(patch), mutation_result_from_recalc(std::move(result))};
}

}  // namespace zem::core::store
