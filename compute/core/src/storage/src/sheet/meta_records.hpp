#pragma once

// Records kept as compact JSON text under a key of a sheet's meta map.

#include <optional>
#include <string_view>

#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {

// None when the key is missing, holds no text, or the text does not read.
template <class T>
std::optional<T> read_meta_record(const ydoc::Txn& txn, ydoc::MapRef meta, std::string_view key) {
  auto text = read_map_string(txn, meta, key);
  if (!text) return std::nullopt;
  auto record = json::from_json_str<T>(*text);
  if (!record) return std::nullopt;
  return std::move(*record);
}

// The writer fails only on a broken invariant, named by `fault`.
template <class T>
void write_meta_record(ydoc::WriteTxn& txn, ydoc::MapRef meta, std::string_view key, const T& record,
                       std::string_view fault) {
  auto text = json::to_json_text(record);
  if (!text) fatal(std::string(fault));
  txn.set(meta, key, std::move(*text));
}

}  // namespace zem::core::store
