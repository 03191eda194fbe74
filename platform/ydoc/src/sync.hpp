#pragma once

// Applying decoded updates to the store (with structs and deletions that wait
// for missing predecessors) and encoding the store as an update.

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <vector>

#include "platform/ydoc/src/store.hpp"
#include "platform/ydoc/src/update_data.hpp"

namespace zem::ydoc::detail {

using ClockMap = std::map<uint64_t, uint32_t>;

// Structs and deletions that cannot be applied until earlier changes arrive.
struct Pending {
  std::map<uint64_t, DecodedStructs> structs;
  std::vector<SourceBytes> sources;  // of the waiting structs
  ClockMap missing;
  DeleteSet deletes;  // by client id
};

std::expected<void, std::string> apply_update(Store& store, TxnState& txn, Pending& pending, UpdateData update);

ClockMap state_vector_of(const Store& store);
std::vector<uint8_t> encode_state_vector(const ClockMap& sv);
std::expected<ClockMap, std::string> decode_state_vector(std::span<const uint8_t> bytes);
std::vector<uint8_t> encode_diff(const Store& store, const ClockMap& remote);

}  // namespace zem::ydoc::detail
