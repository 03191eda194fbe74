#include "compute/core/src/eval/src/tables.hpp"

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "compute/core/crates/compute-table/src/structured_ref.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::core::eval {

const mirror::TableRecord* find_table_by_name(const mirror::DocMirror& mirror, std::string_view name) {
  for (const mirror::TableRecord& table : mirror.tables) {
    if (mirror::table_names_equal(table.name, name)) return &table;
  }
  return nullptr;
}

std::optional<ResolvedTableRef> resolve_structured_ref_in_context(CellId current, const mirror::DocMirror& mirror,
                                                                  const parser::StructuredRef& ref) {
  const mirror::TableRecord* table = find_table_by_name(mirror, ref.table_name);
  if (table == nullptr) return std::nullopt;
  std::optional<std::uint32_t> row;
  if (std::optional<mirror::CellPosition> at = mirror::cell_position(mirror, current)) row = at->row;
  domain::TableDef def = mirror::table_def_from_record(*table);
  std::optional<table::StructuredAreas> areas = table::resolve_structured_ref(ref.specifiers, def, row);
  if (!areas) return std::nullopt;
  ResolvedTableRef resolved{def.sheet, {}};
  for (const table::RowSpan& span : areas->rows) resolved.areas.push_back({areas->columns, span.first_row, span.last_row});
  return resolved;
}

std::vector<std::vector<CellValue>> structured_ref_rows(EvalDataAccess& data, const std::vector<TableArea>& areas,
                                                        SheetId sheet) {
  std::vector<std::vector<CellValue>> rows;
  for (const TableArea& area : areas) {
    for (std::uint64_t r = area.first_row; r <= area.last_row; ++r) {
      std::vector<CellValue>& row = rows.emplace_back();
      for (std::uint32_t c : area.cols) row.push_back(data.get_cell_value(parser::Positional{sheet, std::uint32_t(r), c}));
    }
  }
  return rows;
}

CellValue rows_to_array(std::vector<std::vector<CellValue>> rows) {
  std::size_t width = rows.empty() ? 0 : rows.front().size();
  std::vector<CellValue> values;
  for (std::vector<CellValue>& row : rows) {
    if (row.size() != width) return CellValue::error(CellErrorKind::Value);
    for (CellValue& v : row) values.push_back(std::move(v));
  }
  return CellValue::array(std::move(values), width);
}

bool is_subtotal_formula_cell(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  std::optional<CellId> cell = mirror.cell_id_at(sheet, row, col);
  if (!cell) return false;
  const parser::IdentityFormula* formula = mirror::mirror_cell_formula(mirror, *cell);
  if (formula == nullptr) return false;
  std::string_view text = formula->template_text;
  while (text.starts_with('=')) text.remove_prefix(1);
  text = value::trim_unicode_space_start(text);
  return text::starts_with_ignoring_ascii_case(text, "SUBTOTAL(") ||
         text::starts_with_ignoring_ascii_case(text, "AGGREGATE(");
}

}  // namespace zem::core::eval
