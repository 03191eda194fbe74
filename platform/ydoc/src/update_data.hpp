#pragma once

// A decoded version-1 update, before it is applied: structs per client in
// clock order, and the delete set, all keyed by real client ids. Parent names
// and keys are views into the update's own copy of its bytes, which travels
// with the structs, so decoding allocates nothing per struct for them.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ydoc/src/any.hpp"
#include "platform/ydoc/src/delete_set.hpp"
#include "platform/ydoc/src/store.hpp"

namespace zem::ydoc::detail {

struct WireId {
  uint64_t client = 0;
  uint32_t clock = 0;
};

struct TypeContent {
  TypeKind kind;
  std::string name;
};

// One plain value (the common case) is held inline; rare kinds sit behind a
// pointer to keep decoded structs small.
using DecodedContent = std::variant<std::monostate, Any, std::vector<Any>, std::vector<std::string>, std::u16string,
                                    std::unique_ptr<Opaque>, TypeContent>;

struct DecodedStruct {
  uint32_t clock = 0;
  uint32_t length = 0;
  ContentKind kind = ContentKind::Gc;
  bool skip = false;
  std::optional<WireId> origin;
  std::optional<WireId> right_origin;
  std::optional<std::string_view> parent_root;
  std::optional<WireId> parent_item;
  std::optional<std::string_view> parent_sub;
  uint32_t key = kNone;  // parent_sub as the store interned it, once it has
  DecodedContent content;
};

using DecodedStructs = std::vector<DecodedStruct>;
// The bytes that decoded structs' texts point into.
using SourceBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct ClientBlocks {
  uint64_t client = 0;
  DecodedStructs structs;
};

struct UpdateData {
  std::vector<SourceBytes> sources;
  std::vector<ClientBlocks> clients;
  DeleteSet deletes;  // by client id
};

std::expected<UpdateData, std::string> decode_update_data(std::span<const uint8_t> bytes);

}  // namespace zem::ydoc::detail
