#include "compute/core/src/storage/src/cells/entries.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "domain-types/src/identity_refs_json.hpp"

namespace zem::core::store {

DocEntries write_cell_entry(const value::CellValue& value, std::optional<std::string_view> formula) {
  DocEntries entries;
  entries.reserve(formula ? 2 : 1);
  entries.emplace_back(std::string(doc::value_key), doc::cell_value_to_doc(value));
  if (formula) entries.emplace_back(std::string(cell_key::formula), std::string(*formula));
  return entries;
}

std::expected<void, std::string> add_identity_formula_entries(DocEntries& entries,
                                                              const parser::IdentityFormula& formula) {
  auto refs = domain::identity_refs_to_json(formula.refs);
  if (!refs) return std::unexpected(fmt::format("IdentityFormulaRef serialization failed: {}", refs.error().display()));
  entries.emplace_back(std::string(cell_key::identity_template), formula.template_text);
  entries.emplace_back(std::string(cell_key::identity_refs), std::move(*refs));
  if (formula.is_dynamic_array) entries.emplace_back(std::string(cell_key::dynamic_array), true);
  if (formula.is_volatile) entries.emplace_back(std::string(cell_key::volatile_flag), true);
  return {};
}

namespace {

std::optional<std::string> read_formula(const ydoc::Txn& txn, ydoc::MapRef cell) {
  const ydoc::Value stored = txn.get(cell, cell_key::formula);
  const std::string* text = stored.text();
  if (!text) return std::nullopt;
  if (text->starts_with('=')) return *text;
  return fmt::format("={}", *text);
}

std::optional<parser::IdentityFormula> read_identity_formula(const ydoc::Txn& txn, ydoc::MapRef cell) {
  const ydoc::Value template_text = txn.get(cell, cell_key::identity_template);
  if (!template_text.text()) return std::nullopt;
  const ydoc::Value refs_text = txn.get(cell, cell_key::identity_refs);
  if (!refs_text.text()) return std::nullopt;
  auto refs = domain::identity_refs_from_str(*refs_text.text());
  if (!refs) return std::nullopt;
  return parser::IdentityFormula{*template_text.text(), std::move(*refs),
                                 txn.get(cell, cell_key::dynamic_array).boolean().value_or(false),
                                 txn.get(cell, cell_key::volatile_flag).boolean().value_or(false)};
}

}  // namespace

CellEntry read_cell_map(const ydoc::Txn& txn, ydoc::MapRef cell) {
  return CellEntry{read_formula(txn, cell), doc::read_cell_value(txn, cell), read_identity_formula(txn, cell)};
}

std::optional<CellEntry> read_cell_entry(const ydoc::Doc& document, const doc::DocRoots& roots, cell::SheetId sheet,
                                         cell::CellId cell) {
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  const doc::IdHex cell_hex = doc::id_hex(cell.value);
  auto txn = document.read();
  auto cells = doc::sheet_cells_map(txn, roots.sheets, sheet_hex);
  if (!cells) return std::nullopt;
  auto cell_map = txn.get(*cells, cell_hex).map();
  if (!cell_map) return std::nullopt;
  return read_cell_map(txn, *cell_map);
}

}  // namespace zem::core::store
