#include "compute/api/requests/src/size_queries.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/src/storage/src/render/cell_look.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/view_store.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::requests {
namespace {

using core::store::col_width_chars_to_px;
using core::store::row_height_pt_to_px;

template <class ToUnit>
std::string width_list(EngineState& state, SheetId sheet, std::uint32_t start_col, std::uint32_t end_col,
                       ToUnit to_unit) {
  std::string out = "[";
  const std::uint32_t last = std::min(end_col, last_sheet_column);
  for (std::uint64_t col = start_col; col <= last; ++col) {
    if (out.size() > 1) out.push_back(',');
    out.push_back('[');
    append_uint(out, col);
    out.push_back(',');
    num::append_json_double(out, to_unit(col_width_chars(state, sheet, std::uint32_t(col))));
    out.push_back(']');
  }
  out.push_back(']');
  return out;
}

std::string position_list(const std::vector<std::uint32_t>& positions) {
  std::string out = "[";
  for (std::uint32_t position : positions) {
    if (out.size() > 1) out.push_back(',');
    append_uint(out, position);
  }
  out.push_back(']');
  return out;
}

double identity(double width) { return width; }

}  // namespace

double col_width_chars(EngineState& state, SheetId sheet, std::uint32_t col) {
  return core::store::read_col_width(*state.document.doc, state.document.roots.sheets, sheet, col,
                                     core::store::sheet_grid(state, sheet));
}

double col_width_px(EngineState& state, SheetId sheet, std::uint32_t col) {
  return col_width_chars_to_px(col_width_chars(state, sheet, col));
}

std::string col_widths_chars(EngineState& state, SheetId sheet, std::uint32_t start_col, std::uint32_t end_col) {
  return width_list(state, sheet, start_col, end_col, identity);
}

std::string col_widths_px(EngineState& state, SheetId sheet, std::uint32_t start_col, std::uint32_t end_col) {
  return width_list(state, sheet, start_col, end_col, col_width_chars_to_px);
}

double default_col_width_chars(EngineState& state, SheetId sheet) {
  auto meta = core::store::read_sheet_meta(*state.document.doc, state.document.roots.sheets, sheet);
  return meta ? meta->defaultColWidth : core::store::default_col_width;
}

double default_col_width_px(EngineState& state, SheetId sheet) {
  return col_width_chars_to_px(default_col_width_chars(state, sheet));
}

double default_row_height_px(EngineState& state, SheetId sheet) {
  auto meta = core::store::read_sheet_meta(*state.document.doc, state.document.roots.sheets, sheet);
  return row_height_pt_to_px(meta ? meta->defaultRowHeight : core::store::default_row_height);
}

std::string hidden_rows(EngineState& state, SheetId sheet) {
  return position_list(core::store::read_hidden_rows(*state.document.doc, state.document.roots.sheets, sheet));
}

std::string hidden_columns(EngineState& state, SheetId sheet) {
  return position_list(core::store::read_hidden_cols(*state.document.doc, state.document.roots.sheets, sheet));
}

std::string frozen_panes(EngineState& state, SheetId sheet) {
  const auto [rows, cols] = core::store::read_frozen_panes(*state.document.doc, state.document.roots.sheets, sheet);
  std::string out = "{";
  append_key(out, "rows");
  append_uint(out, rows);
  out.push_back(',');
  append_key(out, "cols");
  append_uint(out, cols);
  out.push_back('}');
  return out;
}

}  // namespace zem::requests
