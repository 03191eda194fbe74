#include "compute/api/requests/src/cell_position.hpp"

#include "compute/api/requests/src/json_text.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"

namespace zem::requests {

using core::store::read_map_string;

std::optional<std::string> cell_position_json(const core::store::EngineState& state, std::string_view cell_id_hex) {
  auto id = doc::parse_id_hex(cell_id_hex);
  if (!id) return std::nullopt;
  const cell::CellId cell(*id);
  auto sheet = state.mirror.sheet_of_cell(cell);
  if (!sheet) return std::nullopt;
  auto at = state.mirror.position_of(*sheet, cell);
  if (!at) return std::nullopt;
  std::string name;
  {
    const auto txn = state.document.doc->read();
    if (auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, *sheet))
      name = read_map_string(txn, *meta, "name").value_or("");
  }
  std::string out = "{";
  append_key(out, "sheetId");
  append_id(out, sheet->value);
  out.push_back(',');
  append_key(out, "sheetName");
  append_text(out, name);
  out.push_back(',');
  append_position(out, at->row, at->col);
  out.push_back('}');
  return out;
}

}  // namespace zem::requests
