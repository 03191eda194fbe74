#include "compute/core/src/mirror/src/names.hpp"

#include "platform/base/src/ascii.hpp"
#include "platform/base/src/hash.hpp"

namespace zem::core::mirror {

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = text::ascii_lower(c);
  return lower;
}

NameId name_id_for(const NameScope& scope, std::string_view name) {
  WordHasher scoped;
  scoped.add(scope.sheet ? 1 : 0);
  if (scope.sheet) scoped.add(scope.sheet->low()).add(scope.sheet->high());
  return NameId(hash_bytes(ascii_lower(name), scoped), ~std::uint64_t(0xff));
}

void mirror_upsert_defined_name(MirrorNames& names, const NameScope& scope, std::string name,
                                domain::NamedRangeDef definition) {
  std::string lower = ascii_lower(name);
  NameId id = name_id_for(scope, lower);
  NameKey key{scope, lower};
  names.name_ids_by_key[key] = id;
  names.name_keys_by_id[id] = key;
  names.name_ids.insert(id);
  names.names_by_scope[scope][lower] = std::move(definition);
}

std::optional<NameId> mirror_find_defined_name(const MirrorNames& names, const NameScope& scope,
                                               std::string_view name) {
  const auto* entry = names.name_ids_by_key.find(NameKey{scope, ascii_lower(name)});
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

void mirror_remove_defined_name(MirrorNames& names, const NameScope& scope, std::string_view name) {
  NameKey key{scope, ascii_lower(name)};
  if (auto* inner = names.names_by_scope.find(scope)) inner->value.erase(key.name);
  auto* entry = names.name_ids_by_key.find(key);
  if (entry == nullptr) return;
  NameId id = entry->value;
  names.name_ids_by_key.erase(entry);
  names.name_keys_by_id.erase(id);
  names.name_ids.erase(id);
}

std::optional<NameScope> NameScopeCursor::find_name_scope(std::string_view lower_name) {
  std::string key(lower_name);
  while (at_ != end_) {
    const auto& entry = *at_++;
    if (entry.value.contains(key)) return entry.key;
  }
  return std::nullopt;
}

}  // namespace zem::core::mirror
