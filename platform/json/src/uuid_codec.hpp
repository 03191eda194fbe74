#pragma once

// Identities as UUID text: read in any standard form, written as 32 lowercase
// hex digits. For a field: field<&Self::sheet_id, UuidCodec<SheetId>>("sheetId").

#include "platform/base/src/uuid_text.hpp"
#include "platform/json/src/codecs.hpp"

namespace zem::json {

// Id is built from the 128-bit value and keeps it in `value`.
template <class Id>
struct UuidCodec {
  static bool read(TextIn& in, Id& id) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '"') return in.fail_invalid_type("a string");
    std::string_view text;
    if (!in.read_string(text)) return false;
    auto bytes = uuid::parse(text);
    if (!bytes) return in.fail_after(std::move(bytes.error()));
    id = Id(uuid::to_u128(*bytes));
    return true;
  }
  static bool read(const TreeIn& in, Id& id) {
    if (in.node->kind() != JsonValue::Kind::string) return in.fail_invalid_type("a string");
    auto bytes = uuid::parse(in.node->as_string());
    if (!bytes) return in.fail(std::move(bytes.error()));
    id = Id(uuid::to_u128(*bytes));
    return true;
  }
  static bool write(const TextOut& out, const Id& id) {
    *out.text += '"';
    *out.text += uuid::to_hex(uuid::from_u128(id.value));
    *out.text += '"';
    return true;
  }
  static bool write(const ValueOut& out, const Id& id) {
    *out.value = JsonValue(uuid::to_hex(uuid::from_u128(id.value)));
    return true;
  }
};

template <class Id>
struct UuidCodec<std::optional<Id>> : NullableCodec<std::optional<Id>, Id, UuidCodec<Id>> {};

}  // namespace zem::json
