#pragma once

// Record descriptions: one line per field, from which the three readers and two
// writers of a record follow. Used in the .cpp that defines a record's JSON
// functions (declared in its header by ZEM_JSON_OBJECT_CODEC):
//
//   ZEM_JSON_RECORD(ns::SheetView, "SheetView", absent_null,
//       field<&Self::window_protection>("window_protection", dflt, omit_default),
//       field<&Self::top_left_cell>("top_left_cell"),
//       field<&Self::pane>("pane", omit_absent));
//
// Presence follows the member's type and the options: a std::optional,
// HeapOptional or std::unique_ptr member is optional (null or absence is none), any other is
// required; `dflt` makes either defaulted, the default being the member's value
// in a default-constructed record. Only defaulted fields may be left off the
// end of the array form.
//
// Writing: absent optional fields follow the record's rule (`absent_omitted`,
// the default, or `absent_null`); a field may instead say `always`,
// `omit_absent`, `null_absent`, `omit_empty`, `omit_false`, `omit_default` or
// `only_false`. The full form (Form::full) writes every key, null when absent.
// Further words: `alias("key")` (read only), `flattened<&Self::part>()`,
// `field<&Self::id, SomeCodec>("id")` for a conversion of its own, and the
// record options `objects_only` and `struct_variant` ("Enum::Variant" names).

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/flatten.hpp"
#include "platform/json/src/record_codec.hpp"
#include "platform/json/src/record_desc.hpp"

namespace zem::json {

// The words of a description.
namespace describe {

template <class T>
inline constexpr bool is_nullable = false;
template <class T>
inline constexpr bool is_nullable<std::optional<T>> = true;
template <class T>
inline constexpr bool is_nullable<std::unique_ptr<T>> = true;
template <class T>
inline constexpr bool is_nullable<HeapOptional<T>> = true;

template <auto Member>
struct MemberOf;
template <class R, class M, M R::*Member>
struct MemberOf<Member> {
  using Record = R;
  using Type = M;
};

struct Defaulted {};
inline constexpr Defaulted dflt;
struct Flatten {};
inline constexpr Flatten flatten;
struct Alias {
  std::string_view key;
};
constexpr Alias alias(std::string_view key) { return Alias{key}; }

inline constexpr WriteRule always = WriteRule::always;
inline constexpr WriteRule omit_absent = WriteRule::omit_absent;
inline constexpr WriteRule null_absent = WriteRule::null_absent;
inline constexpr WriteRule omit_empty = WriteRule::omit_empty;
inline constexpr WriteRule omit_false = WriteRule::omit_false;
// Comparing with the default is compiled only where it is asked for.
struct OmitDefault {};
inline constexpr OmitDefault omit_default;
inline constexpr WriteRule only_false = WriteRule::only_false;

// Record options: absent optional fields omitted (the default) or written as
// null; no array form; a struct variant named "Enum::Variant".
inline constexpr RecordOption absent_omitted = RecordOption::absent_omitted;
inline constexpr RecordOption absent_null = RecordOption::absent_null;
inline constexpr RecordOption objects_only = RecordOption::objects_only;
inline constexpr RecordOption struct_variant = RecordOption::struct_variant;

// Presence and flattening are read from the field's type (see Field).
inline void apply(FieldDesc&, Defaulted) {}
inline void apply(FieldDesc&, Flatten) {}
inline void apply(FieldDesc& field, Alias alias) { field.alias = alias.key; }
inline void apply(FieldDesc& field, WriteRule rule) { field.rule = rule; }
inline void apply(FieldDesc& field, OmitDefault) { field.rule = WriteRule::omit_default; }

template <class M>
unsigned value_state(const M& value) {
  unsigned state = 0;
  if constexpr (is_nullable<M>) {
    if (!value) return state_absent;
    if constexpr (requires { value->empty(); }) state |= value->empty() ? unsigned(state_empty) : 0u;
    if constexpr (std::same_as<M, std::optional<bool>>) state |= *value ? 0u : unsigned(state_false);
  } else {
    if constexpr (requires { value.empty(); }) state |= value.empty() ? unsigned(state_empty) : 0u;
    if constexpr (std::same_as<M, bool>) state |= value ? 0u : unsigned(state_false);
  }
  return state;
}

// One field of a record: the member it reads and writes through codec C, and
// what its options make of it.
template <auto Member, class C, class... Options>
struct Field {
  using Record = typename MemberOf<Member>::Record;
  using Type = typename MemberOf<Member>::Type;

  static constexpr bool flatten = (std::same_as<Options, Flatten> || ...);
  static constexpr bool defaulted = (std::same_as<Options, Defaulted> || ...);
  static constexpr Presence presence = is_nullable<Type> ? (defaulted ? Presence::optional_defaulted : Presence::optional)
                                                         : (defaulted ? Presence::defaulted : Presence::required);
  // An object must name it.
  static constexpr bool required = presence == Presence::required && !flatten;

  FieldDesc desc;

  static bool read(TextIn& in, Record& record) { return C::read(in, record.*Member); }
  static bool read(const TreeIn& in, Record& record) { return C::read(in, record.*Member); }
  template <class Out>
  static bool write(const Out& out, const Record& record) {
    return C::write(out, record.*Member);
  }
  // Numbers and booleans: the record puts key and value in one go.
  static constexpr bool bounded_text = BoundedText<C, Type>;
  static constexpr std::size_t max_text = bounded_text ? C::kMaxText : 0;
  static char* put(char* at, const Record& record)
    requires bounded_text
  {
    return C::put(at, record.*Member);
  }
  static unsigned state(const Record& record) {
    const Type& value = record.*Member;
    if constexpr ((std::same_as<Options, OmitDefault> || ...)) {
      static const Record defaults{};
      return value_state(value) | (value == defaults.*Member ? unsigned(state_default) : 0u);
    } else {
      return value_state(value);
    }
  }

  // A flattened field writes its members into the enclosing object.
  static bool write_members(const TextOut& out, const Record& record, bool& first) {
    if constexpr (requires { C::write_members(out, record.*Member, first); }) {
      return C::write_members(out, record.*Member, first);
    } else {
      JsonValue value;
      if (!C::write(ValueOut{&value, out.form, out.error}, record.*Member)) return false;
      return flatten_value(out, std::move(value), first);
    }
  }
  static bool write_members(const ValueOut& out, const Record& record) {
    if constexpr (requires { C::write_members(out, record.*Member); }) {
      return C::write_members(out, record.*Member);
    } else {
      JsonValue value;
      if (!C::write(out.at(value), record.*Member)) return false;
      return flatten_value(out, std::move(value));
    }
  }
};

template <auto Member, class C = Codec<typename MemberOf<Member>::Type>, class... Options>
Field<Member, C, Options...> field(std::string_view key, Options... options) {
  using F = Field<Member, C, Options...>;
  F f;
  f.desc.key = key;
  f.desc.presence = F::presence;
  f.desc.flatten = F::flatten;
  (apply(f.desc, options), ...);
  return f;
}

// A flattened field: its members stand in the record's own object.
template <auto Member, class C = Codec<typename MemberOf<Member>::Type>, class... Options>
auto flattened(Options... options) {
  return field<Member, C>("", Flatten{}, options...);
}

// The record codec of R over the fields among `Parts` (the rest are RecordOptions).
template <class Part>
using FieldsIn = std::conditional_t<std::same_as<Part, RecordOption>, std::tuple<>, std::tuple<Part>>;
template <class R, class FieldTuple>
struct CodecOver;
template <class R, class... Fields>
struct CodecOver<R, std::tuple<Fields...>> {
  using type = RecordCodec<R, Fields...>;
};

template <class R, class... Parts>
auto record(std::string_view name, Parts... parts) {
  static_assert(std::is_default_constructible_v<R>, "records are read into a default-constructed value");
  using Result = typename CodecOver<R, decltype(std::tuple_cat(std::declval<FieldsIn<Parts>>()...))>::type;
  std::vector<FieldDesc> fields;
  std::vector<RecordOption> options;
  auto add = [&](auto& part) {
    if constexpr (std::same_as<std::remove_cvref_t<decltype(part)>, RecordOption>) {
      options.push_back(part);
    } else {
      fields.push_back(std::move(part.desc));
    }
  };
  (add(parts), ...);
  return Result(finish_record(name, std::move(fields), options));
}

}  // namespace describe
}  // namespace zem::json

// Defines the JSON functions of record T, declared with ZEM_JSON_OBJECT_CODEC.
// Inside the description, `Self` names T.
#define ZEM_JSON_RECORD(T, ...)                                                                           \
  namespace {                                                                                             \
  [[gnu::always_inline]] inline const auto& zem_json_description(std::type_identity<T>) {                 \
    using Self = T;                                                                                       \
    using namespace ::zem::json::describe;                                                                \
    static const auto description = record<Self>(__VA_ARGS__);                                           \
    return description;                                                                                   \
  }                                                                                                       \
  }                                                                                                       \
  bool zem::json::Codec<T>::read(::zem::json::TextIn& in, T& value) {                                     \
    return zem_json_description(std::type_identity<T>{}).read(in, value);                                 \
  }                                                                                                       \
  bool zem::json::Codec<T>::read(const ::zem::json::TreeIn& in, T& value) {                               \
    return zem_json_description(std::type_identity<T>{}).read(in, value);                                 \
  }                                                                                                       \
  bool zem::json::Codec<T>::write(const ::zem::json::TextOut& out, const T& value) {                      \
    return zem_json_description(std::type_identity<T>{}).write(out, value);                               \
  }                                                                                                       \
  bool zem::json::Codec<T>::write(const ::zem::json::ValueOut& out, const T& value) {                     \
    return zem_json_description(std::type_identity<T>{}).write(out, value);                               \
  }                                                                                                       \
  bool zem::json::Codec<T>::write_members(const ::zem::json::TextOut& out, const T& value, bool& first) { \
    return zem_json_description(std::type_identity<T>{}).write_members(out, value, first);                \
  }                                                                                                       \
  bool zem::json::Codec<T>::write_members(const ::zem::json::ValueOut& out, const T& value) {             \
    return zem_json_description(std::type_identity<T>{}).write_members(out, value);                       \
  }                                                                                                       \
  static_assert(true)
