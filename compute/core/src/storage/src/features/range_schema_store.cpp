#include "compute/core/src/storage/src/features/range_schema_store.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/range_schema_json.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_range_schemas_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet) {
  return doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), "rangeSchemas");
}

std::optional<domain::RangeSchema> read_range_schema(const ydoc::Txn& txn, const ydoc::Value& entry) {
  auto map = entry.map();
  if (!map || !txn.get(*map, "id").text()) return std::nullopt;
  return domain::range_schema_from_doc_map(domain::doc_map_entries(txn, *map));
}

std::vector<domain::RangeSchema> read_range_schemas(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  std::vector<domain::RangeSchema> out;
  const auto txn = doc.read();
  auto schemas = sheet_range_schemas_map(txn, sheets, sheet);
  if (!schemas) return out;
  for (const auto& [key, entry] : txn.entries(*schemas))
    if (auto schema = read_range_schema(txn, entry)) out.push_back(std::move(*schema));
  return out;
}

std::expected<void, ComputeError> write_range_schema(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                                     const domain::RangeSchema& schema) {
  auto txn = doc.write("user");
  auto schemas = sheet_range_schemas_map(txn, sheets, sheet);
  if (!schemas)
    return std::unexpected(ComputeError{ComputeError::Kind::SheetNotFound, std::string(doc::id_hex(sheet.value).view())});
  txn.insert_map(*schemas, schema.id, domain::range_schema_to_doc_map(schema));
  return {};
}

void delete_range_schema(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view schema_id) {
  auto txn = doc.write("user");
  if (auto schemas = sheet_range_schemas_map(txn, sheets, sheet)) txn.remove(*schemas, schema_id);
}

}  // namespace zem::core::store
