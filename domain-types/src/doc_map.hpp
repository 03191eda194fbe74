#pragma once

// A record as the entries of a nested map of the shared document: fixed short
// keys with plain values (null, boolean, number, string). Nested records and
// lists travel as one string of compact JSON text. A writer returns the list;
// its caller inserts it as a new map, which replaces the old one whole.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/src/json_value.hpp"
#include "platform/ydoc/src/any.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::domain {

using DocValue = ydoc::Any;
using DocEntry = std::pair<std::string, DocValue>;
using DocEntries = std::vector<DocEntry>;

// The value under `key`, or null when the list has none.
const DocValue* find_doc_entry(const DocEntries& entries, std::string_view key);

// The plain values of a nested map, for the readers; other kinds are skipped.
DocEntries doc_map_entries(const ydoc::Txn& txn, ydoc::MapRef map);

// A JSON value as one plain value: scalars as themselves (integers as the
// nearest number), arrays and objects as their compact JSON text.
DocValue json_value_to_doc_value(const json::JsonValue& value);
// The reverse for scalars; a whole number within 2^53 reads as an integer.
// Strings stay strings. False for kinds JSON has none of.
bool doc_value_to_json_value(const DocValue& value, json::JsonValue& out);

}  // namespace zem::domain
