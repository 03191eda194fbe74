#pragma once

// The defined-name index: every name by scope and lower-cased text, and the
// identity under which it takes part in the dependency graph.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

#include "domain-types/src/named_range_def.hpp"

namespace zem::core::mirror {

using cell::CellId;
using cell::SheetId;

// Names share the identity space of cells in the graph.
using NameId = CellId;

// `Sheet` with its identity, or `Workbook`.
using NameScope = domain::NamedRangeScope;

// A copy with A to Z mapped to a to z; other characters, multi-byte ones
// included, stay as they are.
std::string ascii_lower(std::string_view text);

// The graph identity of a name: low 64 bits 2^64 - 256, high 64 bits a hash of
// the scope and the name lower-cased in ASCII.
NameId name_id_for(const NameScope& scope, std::string_view name);

struct NameKey {
  NameScope scope;
  std::string name;  // lower-cased
  friend bool operator==(const NameKey&, const NameKey&) = default;
};

}  // namespace zem::core::mirror

template <>
struct zem::FlatHash<zem::core::mirror::NameScope> {
  std::size_t operator()(const zem::core::mirror::NameScope& s) const noexcept {
    return s.sheet ? hash_u128(s.sheet->value) : 0x5bd1e995u;
  }
};

template <>
struct zem::FlatHash<zem::core::mirror::NameKey> {
  std::size_t operator()(const zem::core::mirror::NameKey& k) const noexcept {
    return hash_bytes(k.name, WordHasher().add(FlatHash<zem::core::mirror::NameScope>{}(k.scope)));
  }
};

namespace zem::core::mirror {

struct MirrorNames {
  FlatMap<NameScope, FlatMap<std::string, domain::NamedRangeDef>> names_by_scope;
  FlatMap<NameKey, NameId> name_ids_by_key;
  FlatMap<NameId, NameKey> name_keys_by_id;
  FlatSet<NameId> name_ids;
};

void mirror_upsert_defined_name(MirrorNames& names, const NameScope& scope, std::string name,
                                domain::NamedRangeDef definition);
std::optional<NameId> mirror_find_defined_name(const MirrorNames& names, const NameScope& scope,
                                               std::string_view name);
void mirror_remove_defined_name(MirrorNames& names, const NameScope& scope, std::string_view name);

// A cursor over the scopes of `names_by_scope`: each call yields the next
// scope whose names include `lower_name`, or none when all are visited.
class NameScopeCursor {
 public:
  explicit NameScopeCursor(const MirrorNames& names) : at_(names.names_by_scope.begin()), end_(names.names_by_scope.end()) {}
  std::optional<NameScope> find_name_scope(std::string_view lower_name);

 private:
  using Iterator = decltype(std::declval<const MirrorNames&>().names_by_scope.begin());
  Iterator at_;
  Iterator end_;
};

}  // namespace zem::core::mirror
