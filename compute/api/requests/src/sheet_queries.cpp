#include "compute/api/requests/src/sheet_queries.hpp"

#include <optional>
#include <vector>

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/infra/doc_numbers.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/view_store.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::requests {
namespace {

using core::store::read_map_string;

enum class Visibility { Hidden, Visible, Neither };

Visibility visibility_of(const ydoc::Txn& txn, const EngineState& state, SheetId sheet) {
  auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, sheet);
  if (!meta) return Visibility::Neither;
  return txn.get(*meta, core::store::meta_key::hidden).boolean().value_or(false) ? Visibility::Hidden
                                                                                  : Visibility::Visible;
}

std::vector<SheetId> sheets_in_order(const ydoc::Txn& txn, const EngineState& state) {
  return core::store::read_sheet_order_in(txn, state.document.roots.workbook);
}

std::string id_list(const std::vector<SheetId>& ids) {
  std::string out = "[";
  for (SheetId id : ids) {
    if (out.size() > 1) out.push_back(',');
    append_id(out, id.value);
  }
  out.push_back(']');
  return out;
}

// The sheets of one visibility, in workbook order.
std::string ids_of(const EngineState& state, Visibility wanted) {
  const auto txn = state.document.doc->read();
  std::vector<SheetId> kept;
  for (SheetId id : sheets_in_order(txn, state))
    if (visibility_of(txn, state, id) == wanted) kept.push_back(id);
  return id_list(kept);
}

std::string optional_text(const std::optional<std::string>& text) {
  if (!text) return "null";
  std::string out;
  append_text(out, *text);
  return out;
}

std::optional<std::string> meta_text(const EngineState& state, SheetId sheet, std::string_view key) {
  const auto txn = state.document.doc->read();
  auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, sheet);
  if (!meta) return std::nullopt;
  return read_map_string(txn, *meta, key);
}

void append_flag(std::string& out, std::string_view key, bool value) {
  append_key(out, key);
  out.append(value ? "true" : "false");
}

}  // namespace

std::string sheet_meta(EngineState& state, SheetId sheet) {
  auto meta = core::store::read_sheet_meta(*state.document.doc, state.document.roots.sheets, sheet);
  if (!meta) return "null";
  std::string out = "{";
  append_key(out, "id");
  append_text(out, meta->id);
  out.push_back(',');
  append_key(out, "name");
  append_text(out, meta->name);
  out.push_back(',');
  append_key(out, "defaultRowHeight");
  num::append_json_double(out, meta->defaultRowHeight);
  out.push_back(',');
  append_key(out, "defaultColWidth");
  num::append_json_double(out, meta->defaultColWidth);
  out.push_back(',');
  append_key(out, "frozenRows");
  append_uint(out, meta->frozenRows);
  out.push_back(',');
  append_key(out, "frozenCols");
  append_uint(out, meta->frozenCols);
  if (meta->tabColor) {
    out.push_back(',');
    append_key(out, "tabColor");
    append_text(out, *meta->tabColor);
  }
  out.push_back(',');
  append_flag(out, "hidden", meta->hidden);
  out.push_back('}');
  return out;
}

std::string sheet_name(EngineState& state, SheetId sheet) { return optional_text(meta_text(state, sheet, "name")); }

std::string tab_color(EngineState& state, SheetId sheet) {
  return optional_text(meta_text(state, sheet, core::store::meta_key::tab_color));
}

std::string sheet_index(EngineState& state, SheetId sheet) {
  const auto txn = state.document.doc->read();
  const std::vector<SheetId> order = sheets_in_order(txn, state);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == sheet) {
      std::string out;
      append_uint(out, i);
      return out;
    }
  }
  return "null";
}

std::string all_sheet_ids(EngineState& state) { return id_list(sheets_in_order(state.document.doc->read(), state)); }

std::string hidden_sheet_ids(EngineState& state) { return ids_of(state, Visibility::Hidden); }

std::string visible_sheet_ids(EngineState& state) { return ids_of(state, Visibility::Visible); }

std::uint32_t count_visible_sheets(EngineState& state) {
  const auto txn = state.document.doc->read();
  std::uint32_t count = 0;
  for (SheetId id : sheets_in_order(txn, state))
    if (visibility_of(txn, state, id) == Visibility::Visible) ++count;
  return count;
}

std::string first_sheet_id(EngineState& state) {
  const auto txn = state.document.doc->read();
  const ydoc::ArrayRef order = core::store::required_sheet_order(txn, state.document.roots.workbook);
  if (txn.length(order) == 0) return "null";
  // Only the first entry counts: a bad one is not skipped for the next.
  const ydoc::Value first = txn.get(order, 0);
  const std::string* text = first.text();
  auto id = text ? doc::parse_id_hex(*text) : std::nullopt;
  if (!id) return "null";
  std::string out;
  append_id(out, *id);
  return out;
}

bool is_sheet_hidden(EngineState& state, SheetId sheet) {
  return visibility_of(state.document.doc->read(), state, sheet) == Visibility::Hidden;
}

std::string view_options(EngineState& state, SheetId sheet) {
  const domain::ViewOptions options =
      core::store::read_view_options(*state.document.doc, state.document.roots.sheets, sheet);
  std::string out = "{";
  append_flag(out, "showGridlines", options.showGridlines);
  out.push_back(',');
  append_flag(out, "showRowHeaders", options.showRowHeaders);
  out.push_back(',');
  append_flag(out, "showColumnHeaders", options.showColumnHeaders);
  out.push_back(',');
  append_flag(out, "rightToLeft", options.rightToLeft);
  out.push_back(',');
  append_flag(out, "showFormulas", options.showFormulas);
  out.push_back(',');
  append_flag(out, "showZeros", options.showZeroValues);
  if (options.zoomScale) {
    out.push_back(',');
    append_key(out, "zoomScale");
    append_uint(out, *options.zoomScale);
  }
  out.push_back('}');
  return out;
}

std::string scroll_position(EngineState& state, SheetId sheet) {
  std::uint32_t top = 0, left = 0;
  {
    const auto txn = state.document.doc->read();
    if (auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, sheet)) {
      top = core::store::read_count(txn, *meta, "scrollTopRow").value_or(0);
      left = core::store::read_count(txn, *meta, "scrollLeftCol").value_or(0);
    }
  }
  std::string out = "{";
  append_key(out, "topRow");
  append_uint(out, top);
  out.push_back(',');
  append_key(out, "leftCol");
  append_uint(out, left);
  out.push_back('}');
  return out;
}

}  // namespace zem::requests
