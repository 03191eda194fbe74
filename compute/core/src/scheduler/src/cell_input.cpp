#include "compute/core/src/scheduler/src/cell_input.hpp"

#include <cmath>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::scheduler {

using value::CellValue;

namespace {

CellValue read_value(std::string_view input) {
  if (std::optional<double> x = num::parse_standard(input)) {
    if (!std::isfinite(*x)) return CellValue::error(value::CellErrorKind::Num);
    return CellValue::number(*x == 0 ? 0.0 : *x);
  }
  const std::string upper = unicode::upper(input);
  if (upper == "TRUE") return CellValue::boolean(true);
  if (upper == "FALSE") return CellValue::boolean(false);
  return CellValue::text(input);
}

// Drops the projection anchored at `anchor` and empties its rectangle but the anchor.
void clear_projection(mirror::DocMirror& mirror, CellId anchor) {
  if (std::optional<graph::Projection> p = mirror.projections.remove_projection(anchor)) {
    mirror::mirror_clear_spill_area(mirror, p->sheet, p->row, p->col, p->rows, p->cols);
  }
}

}  // namespace

CellInput classify_input(std::string_view input) {
  if (input.empty()) return CellValue();
  if (input.front() == '\0') return CellValue::text("");
  const std::string_view trimmed = value::trim_unicode_space(input);
  if (trimmed.empty()) return CellValue();
  if (trimmed.front() == '=') return FormulaInput{std::string(trimmed)};
  return read_value(input);
}

std::vector<CellId> apply_cell_edits(RecalcState& state, mirror::DocMirror& mirror, SheetId sheet, CellId cell,
                                     std::uint32_t row, std::uint32_t col, std::string_view input,
                                     bool skip_cycle_check) {
  std::vector<CellId> broken;
  if (auto hit = mirror.projections.projection_at(sheet, row, col); hit && hit->anchor != cell) {
    clear_projection(mirror, hit->anchor);
    mirror::mirror_store_result(mirror, hit->anchor, CellValue::error(value::CellErrorKind::Spill));
    broken.push_back(hit->anchor);
  }
  clear_projection(mirror, cell);
  CellInput classified = classify_input(input);
  if (auto* formula = std::get_if<FormulaInput>(&classified)) {
    mirror::mirror_write_cell(mirror, sheet, cell, row, col, CellValue(), std::nullopt);
    register_formula(state, mirror, cell, sheet, std::move(formula->text), skip_cycle_check);
  } else {
    mirror::mirror_write_cell(mirror, sheet, cell, row, col, std::move(std::get<CellValue>(classified)), std::nullopt);
    unregister_formula(state, mirror, cell);
  }
  return broken;
}

}  // namespace zem::core::scheduler
