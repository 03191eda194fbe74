#pragma once

// Enumerations and unions, declared like records in the .cpp of their type:
//
//   ZEM_JSON_UNIT_ENUM(ns::View, "SheetViewType", {ns::View::normal, "Normal"}, {ns::View::page, "PageLayout"});
//   ZEM_JSON_TEXT_ENUM(ns::ChartKind, "ChartType", ns::ChartKind::other, {ns::ChartKind::bar, "bar"});
//   ZEM_JSON_EXTERNAL_UNION(ns::Fill, "Fill", unit("NoFill"), newtype("Solid"), fields("Gradient"));
//   ZEM_JSON_INTERNAL_UNION(ns::Rule, "CFRule", "type", fields("cellValue"), unit("aboveAverage"));
//   ZEM_JSON_UNTAGGED_UNION(ns::AxisBound, "AxisBound");
//   ZEM_JSON_UNIT_STRUCT(ns::GrayscaleEffect, "GrayscaleEffect");
//
// Unions are types derived from std::variant, one alternative per variant in
// declaration order: an empty type for a unit variant, the payload for a
// newtype variant, a record described with `struct_variant` for a variant
// with fields. Declaration order gives the lists in messages and the indexes.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/record.hpp"

namespace zem::json {

enum class VariantKind : std::uint8_t { unit, newtype, fields };

struct VariantName {
  std::string_view name;
  VariantKind kind;
};

enum class UnionKind : std::uint8_t { external, internal, untagged };

// What the union algorithms do to a value of a particular union type.
struct UnionOps {
  std::size_t alternatives;
  void (*set_unit)(void* value, std::size_t index);
  bool (*read_text)(TextIn& in, void* value, std::size_t index);
  bool (*read_tree)(const TreeIn& in, void* value, std::size_t index);
  std::size_t (*index)(const void* value);
  bool (*write_text)(const TextOut& out, const void* value);
  bool (*write_value)(const ValueOut& out, const void* value);
  bool (*write_members_text)(const TextOut& out, const void* value, bool& first);
  bool (*write_members_value)(const ValueOut& out, const void* value);
};

struct UnionDesc {
  std::string name;
  UnionKind kind = UnionKind::external;
  std::string tag;
  std::vector<VariantName> variants;
  std::string names;  // "`A`", "`A` or `B`", "one of `A`, `B`, `C`"
  std::string expectation;
  std::string untagged_failure;
  int catch_all = -1;  // text enumerations: the index that keeps unknown text
  UnionOps ops{};

  int find(std::string_view name) const;
};

UnionDesc finish_union(std::string_view name, UnionKind kind, std::string_view tag, std::vector<VariantName> variants, UnionOps ops);

bool read_union(TextIn& in, const UnionDesc& desc, void* value);
bool read_union(const TreeIn& in, const UnionDesc& desc, void* value);
bool write_union(const TextOut& out, const UnionDesc& desc, const void* value);
bool write_union(const ValueOut& out, const UnionDesc& desc, const void* value);
bool write_union_members(const TextOut& out, const UnionDesc& desc, const void* value, bool& first);
bool write_union_members(const ValueOut& out, const UnionDesc& desc, const void* value);

// The alternative of a unit variant in a union: an empty type derived from Unit.
struct Unit {
  friend bool operator==(const Unit&, const Unit&) = default;
};

template <class T>
  requires std::derived_from<T, Unit>
struct Codec<T> {
  static bool read(TextIn& in, T&) { return in.peek_value() == 'n' ? in.read_null() : in.fail_invalid_type("unit"); }
  static bool read(const TreeIn& in, T&) { return in.node->is_null() || in.fail_invalid_type("unit"); }
  static bool write(const TextOut& out, const T&) { return write_null(out); }
  static bool write(const ValueOut& out, const T&) { return write_null(out); }
};

// A text enumeration's value: a known variant, or the catch-all with the text.
template <class E>
struct TextEnum {
  E value{};
  std::string text;  // set when `value` is the catch-all
  friend bool operator==(const TextEnum&, const TextEnum&) = default;
};

namespace describe {

constexpr VariantName unit(std::string_view name) { return {name, VariantKind::unit}; }
constexpr VariantName newtype(std::string_view name) { return {name, VariantKind::newtype}; }
constexpr VariantName fields(std::string_view name) { return {name, VariantKind::fields}; }

template <class... A>
std::variant<A...> variant_base(const std::variant<A...>&);

// Emplaces alternative `index` of a union and reads it from either input.
template <class T, class Base, class In>
bool read_alternative(In& in, void* value, std::size_t index) {
  Base& union_value = *static_cast<T*>(value);
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    bool ok = false;
    ((index == I ? (void)(ok = Codec<std::variant_alternative_t<I, Base>>::read(in, union_value.template emplace<I>()))
                 : void()),
     ...);
    return ok;
  }(std::make_index_sequence<std::variant_size_v<Base>>());
}

template <class T, class Base, class Out>
bool write_alternative(const Out& out, const void* value) {
  return std::visit([&](const auto& alternative) { return Codec<std::remove_cvref_t<decltype(alternative)>>::write(out, alternative); },
                    static_cast<const Base&>(*static_cast<const T*>(value)));
}

// The members of the chosen alternative inside an enclosing object: a record's
// own, or those of the value it writes (null adds none; anything else but an
// object fails).
template <class T, class Base>
bool write_alternative_members_text(const TextOut& out, const void* value, bool& first) {
  return std::visit(
      [&](const auto& alternative) {
        using A = std::remove_cvref_t<decltype(alternative)>;
        if constexpr (requires { Codec<A>::write_members(out, alternative, first); }) {
          return Codec<A>::write_members(out, alternative, first);
        } else {
          JsonValue written;
          return Codec<A>::write(ValueOut{&written, out.form, out.error}, alternative) &&
                 flatten_value(out, std::move(written), first);
        }
      },
      static_cast<const Base&>(*static_cast<const T*>(value)));
}

template <class T, class Base>
bool write_alternative_members_value(const ValueOut& out, const void* value) {
  return std::visit(
      [&](const auto& alternative) {
        using A = std::remove_cvref_t<decltype(alternative)>;
        if constexpr (requires { Codec<A>::write_members(out, alternative); }) {
          return Codec<A>::write_members(out, alternative);
        } else {
          JsonValue written;
          return Codec<A>::write(out.at(written), alternative) && flatten_value(out, std::move(written));
        }
      },
      static_cast<const Base&>(*static_cast<const T*>(value)));
}

// The operations of a union type T derived from std::variant.
template <class T>
UnionOps variant_ops() {
  using Base = decltype(variant_base(std::declval<const T&>()));
  UnionOps ops;
  ops.alternatives = std::variant_size_v<Base>;
  ops.set_unit = [](void* value, std::size_t index) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((index == I ? (void)static_cast<Base&>(*static_cast<T*>(value)).template emplace<I>() : void()), ...);
    }(std::make_index_sequence<std::variant_size_v<Base>>());
  };
  ops.read_text = &read_alternative<T, Base, TextIn>;
  ops.read_tree = &read_alternative<T, Base, const TreeIn>;
  ops.index = [](const void* value) { return static_cast<const Base&>(*static_cast<const T*>(value)).index(); };
  ops.write_text = &write_alternative<T, Base, TextOut>;
  ops.write_value = &write_alternative<T, Base, ValueOut>;
  ops.write_members_text = &write_alternative_members_text<T, Base>;
  ops.write_members_value = &write_alternative_members_value<T, Base>;
  return ops;
}

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

}  // namespace describe

// Unit and text enumerations: the values in declaration order with their names.
struct EnumTable {
  UnionDesc desc;
  std::vector<long long> values;
};

template <class E>
EnumTable make_enum(std::string_view name, std::initializer_list<describe::EnumName<E>> entries) {
  std::vector<VariantName> variants;
  EnumTable table;
  for (const auto& entry : entries) {
    variants.push_back(describe::unit(entry.name));
    table.values.push_back((long long)entry.value);
  }
  table.desc = finish_union(name, UnionKind::external, "", std::move(variants), UnionOps{});
  return table;
}

bool read_enum(TextIn& in, const EnumTable& table, long long& value, std::string* text);
bool read_enum(const TreeIn& in, const EnumTable& table, long long& value, std::string* text);
bool write_enum(const TextOut& out, const EnumTable& table, long long value, const std::string* text);
bool write_enum(const ValueOut& out, const EnumTable& table, long long value, const std::string* text);

bool read_unit_struct(TextIn& in, std::string_view expectation);
bool read_unit_struct(const TreeIn& in, std::string_view expectation);

}  // namespace zem::json

#define ZEM_JSON_UNION_FUNCTIONS_(T, DESCRIBE)                                                         \
  bool zem::json::Codec<T>::read(::zem::json::TextIn& in, T& value) {                                  \
    return ::zem::json::read_union(in, DESCRIBE, &value);                                              \
  }                                                                                                    \
  bool zem::json::Codec<T>::read(const ::zem::json::TreeIn& in, T& value) {                            \
    return ::zem::json::read_union(in, DESCRIBE, &value);                                              \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::TextOut& out, const T& value) {                   \
    return ::zem::json::write_union(out, DESCRIBE, &value);                                            \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::ValueOut& out, const T& value) {                  \
    return ::zem::json::write_union(out, DESCRIBE, &value);                                            \
  }

#define ZEM_JSON_UNION_DESCRIPTION_(T, KIND, NAME, TAG, ...)                                            \
  namespace {                                                                                          \
  const ::zem::json::UnionDesc& zem_json_description(std::type_identity<T>) {                          \
    using namespace ::zem::json::describe;                                                             \
    static const ::zem::json::UnionDesc description =                                                  \
        ::zem::json::finish_union(NAME, KIND, TAG, {__VA_ARGS__}, variant_ops<T>());                   \
    return description;                                                                                \
  }                                                                                                    \
  }

// Externally tagged: a unit variant as its name, another as {"Name": payload}.
// Declared with ZEM_JSON_CODEC.
#define ZEM_JSON_EXTERNAL_UNION(T, NAME, ...)                                                           \
  ZEM_JSON_UNION_DESCRIPTION_(T, ::zem::json::UnionKind::external, NAME, "", __VA_ARGS__)              \
  ZEM_JSON_UNION_FUNCTIONS_(T, zem_json_description(std::type_identity<T>{}))                          \
  static_assert(true)

// Untagged: the alternatives are tried in order on buffered content.
// Declared with ZEM_JSON_CODEC.
#define ZEM_JSON_UNTAGGED_UNION(T, NAME)                                                                \
  ZEM_JSON_UNION_DESCRIPTION_(T, ::zem::json::UnionKind::untagged, NAME, "")                           \
  ZEM_JSON_UNION_FUNCTIONS_(T, zem_json_description(std::type_identity<T>{}))                          \
  static_assert(true)

// Internally tagged: the tag key names the variant inside the variant's own
// object. Declared with ZEM_JSON_OBJECT_CODEC.
#define ZEM_JSON_INTERNAL_UNION(T, NAME, TAG, ...)                                                      \
  ZEM_JSON_UNION_DESCRIPTION_(T, ::zem::json::UnionKind::internal, NAME, TAG, __VA_ARGS__)             \
  ZEM_JSON_UNION_FUNCTIONS_(T, zem_json_description(std::type_identity<T>{}))                          \
  bool zem::json::Codec<T>::write_members(const ::zem::json::TextOut& out, const T& value, bool& first) { \
    return ::zem::json::write_union_members(out, zem_json_description(std::type_identity<T>{}), &value, first); \
  }                                                                                                    \
  bool zem::json::Codec<T>::write_members(const ::zem::json::ValueOut& out, const T& value) {          \
    return ::zem::json::write_union_members(out, zem_json_description(std::type_identity<T>{}), &value); \
  }                                                                                                    \
  static_assert(true)

#define ZEM_JSON_ENUM_FUNCTIONS_(T, E, TABLE, GET, SET, TEXT)                                           \
  bool zem::json::Codec<T>::read(::zem::json::TextIn& in, T& value) {                                  \
    long long raw = 0;                                                                                 \
    if (!::zem::json::read_enum(in, TABLE, raw, TEXT)) return false;                                   \
    SET;                                                                                               \
    return true;                                                                                       \
  }                                                                                                    \
  bool zem::json::Codec<T>::read(const ::zem::json::TreeIn& in, T& value) {                            \
    long long raw = 0;                                                                                 \
    if (!::zem::json::read_enum(in, TABLE, raw, TEXT)) return false;                                   \
    SET;                                                                                               \
    return true;                                                                                       \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::TextOut& out, const T& value) {                   \
    return ::zem::json::write_enum(out, TABLE, (long long)(GET), TEXT);                                \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::ValueOut& out, const T& value) {                  \
    return ::zem::json::write_enum(out, TABLE, (long long)(GET), TEXT);                                \
  }

// An enumeration whose variants carry nothing, written as its names.
// Declared with ZEM_JSON_CODEC(E).
#define ZEM_JSON_UNIT_ENUM(E, NAME, ...)                                                                \
  namespace {                                                                                          \
  const ::zem::json::EnumTable& zem_json_description(std::type_identity<E>) {                          \
    static const ::zem::json::EnumTable table = ::zem::json::make_enum<E>(NAME, {__VA_ARGS__});    \
    return table;                                                                                      \
  }                                                                                                    \
  }                                                                                                    \
  ZEM_JSON_ENUM_FUNCTIONS_(E, E, zem_json_description(std::type_identity<E>{}), value,                 \
                           value = E(raw), nullptr)                                                    \
  static_assert(true)

// A text enumeration: known names give their values; any other string, the
// empty one included, gives CATCH_ALL with the text kept. Never refuses a
// string. Declared with ZEM_JSON_CODEC(zem::json::TextEnum<E>).
#define ZEM_JSON_TEXT_ENUM(E, NAME, CATCH_ALL, ...)                                                     \
  namespace {                                                                                          \
  const ::zem::json::EnumTable& zem_json_description(std::type_identity<E>) {                          \
    static const ::zem::json::EnumTable table = [] {                                                   \
      ::zem::json::EnumTable made = ::zem::json::make_enum<E>(NAME, {__VA_ARGS__});                \
      made.desc.catch_all = int(made.values.size());                                                   \
      made.values.push_back((long long)(CATCH_ALL));                                                   \
      return made;                                                                                     \
    }();                                                                                               \
    return table;                                                                                      \
  }                                                                                                    \
  }                                                                                                    \
  ZEM_JSON_ENUM_FUNCTIONS_(::zem::json::TextEnum<E>, E, zem_json_description(std::type_identity<E>{}), \
                           value.value, value.value = E(raw), &value.text)   \
  static_assert(true)

// A record without fields: null only, written as null. Declared with ZEM_JSON_CODEC.
#define ZEM_JSON_UNIT_STRUCT(T, NAME)                                                                   \
  bool zem::json::Codec<T>::read(::zem::json::TextIn& in, T&) {                                        \
    return ::zem::json::read_unit_struct(in, "unit struct " NAME);                                     \
  }                                                                                                    \
  bool zem::json::Codec<T>::read(const ::zem::json::TreeIn& in, T&) {                                  \
    return ::zem::json::read_unit_struct(in, "unit struct " NAME);                                     \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::TextOut& out, const T&) {                         \
    return ::zem::json::write_null(out);                                                               \
  }                                                                                                    \
  bool zem::json::Codec<T>::write(const ::zem::json::ValueOut& out, const T&) {                        \
    return ::zem::json::write_null(out);                                                               \
  }                                                                                                    \
  static_assert(true)
