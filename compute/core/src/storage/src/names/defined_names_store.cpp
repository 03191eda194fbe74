#include "compute/core/src/storage/src/names/defined_names_store.hpp"

#include <algorithm>

#include "compute/core/src/storage/src/infra/doc_numbers.hpp"
#include "domain-types/src/defined_name_json.hpp"
#include "domain-types/src/workbook_doc_maps.hpp"
#include "platform/base/src/unicode_case.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

bool has_texts(const ydoc::Txn& txn, ydoc::MapRef map) {
  for (std::string_view key : {"id", "name", "refersTo"}) {
    if (!txn.get(map, key).text()) return false;
  }
  return true;
}

// The sort order of a map entry: a number saturated, a big integer's low 32 bits.
std::optional<std::uint32_t> sort_order(const ydoc::Txn& txn, const ydoc::Value& entry) {
  auto map = entry.map();
  if (!map) return std::nullopt;
  const ydoc::Value order = txn.get(*map, "order");
  if (auto number = order.number()) return count_from_number(*number);
  if (const ydoc::Any* plain = order.plain()) {
    if (auto* big = std::get_if<ydoc::BigInt>(&plain->value)) return std::uint32_t(std::uint64_t(big->value));
  }
  return std::nullopt;
}

}  // namespace

std::string defined_name_key(std::string_view name, const std::optional<std::string>& scope) {
  std::string key = unicode::upper(name);
  if (scope) {
    key += ':';
    key += *scope;
  }
  return key;
}

std::optional<domain::DefinedName> defined_name_from_map(const ydoc::Txn& txn, const ydoc::Value& entry) {
  if (auto map = entry.map()) {
    if (!has_texts(txn, *map)) return std::nullopt;
    return domain::defined_name_from_doc_map(domain::doc_map_entries(txn, *map));
  }
  if (const std::string* text = entry.text()) {
    auto name = json::from_json_str<domain::DefinedName>(*text);
    if (name) return std::move(*name);
  }
  return std::nullopt;
}

void write_defined_name(ydoc::Doc& doc, ydoc::MapRef workbook, const domain::DefinedName& name) {
  const std::string key = defined_name_key(name.name, name.scope);
  auto txn = doc.write("user");
  if (auto named_ranges = txn.get(workbook, named_ranges_key).map())
    write_defined_name_entry(txn, *named_ranges, key, name);
}

void write_defined_name_entry(ydoc::WriteTxn& txn, ydoc::MapRef named_ranges, std::string_view key,
                              const domain::DefinedName& name, std::optional<std::uint32_t> order) {
  if (!order) {
    txn.insert_map(named_ranges, key, domain::defined_name_to_doc_map(name));
    return;
  }
  domain::DefinedName ordered = name;
  ordered.order = order;
  txn.insert_map(named_ranges, key, domain::defined_name_to_doc_map(ordered));
}

std::vector<domain::DefinedName> read_defined_names(const ydoc::Doc& doc, ydoc::MapRef workbook) {
  struct Listed {
    std::optional<std::uint32_t> order;
    domain::DefinedName name;
  };
  std::vector<Listed> listed;
  {
    const auto txn = doc.read();
    auto named_ranges = txn.get(workbook, named_ranges_key).map();
    if (!named_ranges) return {};
    for (const auto& [key, entry] : txn.entries(*named_ranges)) {
      if (auto name = defined_name_from_map(txn, entry)) listed.push_back({sort_order(txn, entry), std::move(*name)});
    }
  }
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    if (a.order && b.order) return *a.order < *b.order;
    if (a.order || b.order) return bool(a.order);
    return a.name.name < b.name.name;
  });
  std::vector<domain::DefinedName> names;
  names.reserve(listed.size());
  for (Listed& entry : listed) names.push_back(std::move(entry.name));
  return names;
}

}  // namespace zem::core::store
