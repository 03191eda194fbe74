#pragma once

// Defined names in the workbook's "namedRanges" map, one entry per key: the
// upper-cased name, and ":" with the scope when the name has one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain-types/src/workbook_records.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

inline constexpr std::string_view named_ranges_key = "namedRanges";

std::string defined_name_key(std::string_view name, const std::optional<std::string>& scope);

// A map entry, or a text holding the record as JSON; none without "id",
// "name" and "refersTo" texts.
std::optional<domain::DefinedName> defined_name_from_map(const ydoc::Txn& txn, const ydoc::Value& entry);

// Replaces the entry under the name's key; nothing without a "namedRanges" map.
void write_defined_name(ydoc::Doc& doc, ydoc::MapRef workbook, const domain::DefinedName& name);
// With `order` given, it is stored instead of the record's own.
void write_defined_name_entry(ydoc::WriteTxn& txn, ydoc::MapRef named_ranges, std::string_view key,
                              const domain::DefinedName& name, std::optional<std::uint32_t> order = std::nullopt);

// Names with an order first, by order; then the others by name, byte by byte.
std::vector<domain::DefinedName> read_defined_names(const ydoc::Doc& doc, ydoc::MapRef workbook);

}  // namespace zem::core::store
