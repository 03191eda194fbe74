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
// Presence follows the member's type and the options: a std::optional or
// std::unique_ptr member is optional (null or absence is none), any other is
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

#include <bitset>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/codecs.hpp"

namespace zem::json {

enum class Presence : std::uint8_t { required, optional, defaulted, optional_defaulted };

// When a field is written. `family` takes the record's rule for absent
// optional fields and writes every other field always.
enum class WriteRule : std::uint8_t {
  family,
  always,
  omit_absent,
  null_absent,
  omit_empty,
  omit_false,
  omit_default,
  only_false,
};

// What a writer needs to know about a field's current value.
enum FieldState : unsigned {
  state_absent = 1,
  state_empty = 2,
  state_false = 4,
  state_default = 8,
};

struct FieldDesc {
  std::string_view key;
  std::string_view alias;
  std::string written_key;  // ",", the quoted key and ":"; the comma is left off for the first member
  Presence presence = Presence::required;
  WriteRule rule = WriteRule::family;
  bool flatten = false;
  bool shadowed = false;  // its key also names an earlier field (as key or alias)
  bool always_written = false;  // in every form: neither optional nor omitted by a rule
  WriteRule compact_rule = WriteRule::always;  // `rule` with the family's rule resolved
  bool (*read_text)(TextIn&, void* record) = nullptr;
  bool (*read_tree)(const TreeIn&, void* record) = nullptr;
  bool (*write_text)(const TextOut&, const void* record) = nullptr;
  bool (*write_value)(const ValueOut&, const void* record) = nullptr;
  // Flattened fields write their members into the enclosing object.
  bool (*write_members_text)(const TextOut&, const void* record, bool& first) = nullptr;
  bool (*write_members_value)(const ValueOut&, const void* record) = nullptr;
  unsigned (*state)(const void* record) = nullptr;

  bool may_be_left_off() const { return presence == Presence::defaulted || presence == Presence::optional_defaulted; }
};

enum class RecordKind : std::uint8_t { record, struct_variant };

// Keys to numbers by open addressing over a hash of the length and the first
// and last bytes, which tell most keys of one record apart.
class KeyTable {
 public:
  // Keeps the first number given for a key.
  void add(std::string_view key, int number);
  // The number of `key`; -1 if it was never added.
  int find(std::string_view key) const {
    if (slots_.empty()) return -1;
    const int number = slots_[locate(key)].number;
    return number == kEmpty ? -1 : number;
  }
  // Keys are short: a byte loop after the length test beats a call to memcmp.
  static bool same_key(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

 private:
  static constexpr int kEmpty = -2;
  struct Slot {
    std::string_view key;
    std::uint64_t word = 0;  // key_word(key)
    int number = kEmpty;
  };
  static std::uint32_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
  }
  // Eight bytes that hold every byte of a key of up to eight, read without
  // going past its end; equal keys of one length give equal words.
  static std::uint64_t key_word(std::string_view key) {
    const std::size_t n = key.size();
    if (n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, key.data(), 8);
      return word;
    }
    if (n >= 4) return load4(key.data()) | std::uint64_t(load4(key.data() + n - 4)) << 32;
    if (n == 0) return 0;
    return std::uint8_t(key[0]) | std::uint8_t(key[n / 2]) << 8 | std::uint8_t(key[n - 1]) << 16;
  }
  // Compares the bytes beyond the first eight only.
  static bool matches(const Slot& slot, std::string_view key, std::uint64_t word) {
    if (slot.key.size() != key.size() || slot.word != word) return false;
    for (std::size_t i = 8; i < key.size(); ++i) {
      if (slot.key[i] != key[i]) return false;
    }
    return true;
  }
  static std::size_t hash(std::string_view key) {
    const std::size_t edges = key.empty() ? 0 : std::uint8_t(key.front()) * 0x100u + std::uint8_t(key.back());
    return ((key.size() << 16 | edges) * 0x9E3779B97F4A7C15ull) >> 40;
  }
  // The slot holding `key`, or the empty slot where it would go.
  std::size_t locate(std::string_view key) const {
    const std::uint64_t word = key_word(key);
    std::size_t slot = hash(key) & mask_;
    while (slots_[slot].number != kEmpty && !matches(slots_[slot], key, word)) slot = (slot + 1) & mask_;
    return slot;
  }
  void grow();

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

inline constexpr std::size_t kMaxRecordFields = 256;

struct RecordDesc {
  std::string name;
  RecordKind kind = RecordKind::record;
  bool objects_only = false;
  bool has_flatten = false;
  WriteRule absent_rule = WriteRule::omit_absent;
  std::vector<FieldDesc> fields;
  std::bitset<kMaxRecordFields> required;  // the fields an object must name
  std::string expectation;  // for a value of the wrong kind
  std::string length_text;  // "struct X with N elements"
  KeyTable keys;            // every key and alias, to the first field that names it

  // Index of the field named by `key` (or its alias), trying `hint` first; -1 if none.
  // The table gives the first field naming a key, which `hint` can differ from
  // only where its own key is shadowed.
  int find(std::string_view key, std::size_t hint) const;
};

bool read_record(TextIn& in, const RecordDesc& record, void* value);
bool read_record(const TreeIn& in, const RecordDesc& record, void* value);
bool write_record(const TextOut& out, const RecordDesc& record, const void* value);
bool write_record(const ValueOut& out, const RecordDesc& record, const void* value);
bool write_record_members(const TextOut& out, const RecordDesc& record, const void* value, bool& first);
bool write_record_members(const ValueOut& out, const RecordDesc& record, const void* value);

// Flattening a value that has no members of its own: null adds nothing, an
// object merges, anything else fails with "can only flatten structs and maps (got {})".
bool flatten_value(const TextOut& out, JsonValue value, bool& first);
bool flatten_value(const ValueOut& out, JsonValue value);

// The words of a description.
namespace describe {

template <class T>
inline constexpr bool is_nullable = false;
template <class T>
inline constexpr bool is_nullable<std::optional<T>> = true;
template <class T>
inline constexpr bool is_nullable<std::unique_ptr<T>> = true;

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
enum class RecordOption : std::uint8_t { absent_omitted, absent_null, objects_only, struct_variant };
inline constexpr RecordOption absent_omitted = RecordOption::absent_omitted;
inline constexpr RecordOption absent_null = RecordOption::absent_null;
inline constexpr RecordOption objects_only = RecordOption::objects_only;
inline constexpr RecordOption struct_variant = RecordOption::struct_variant;

inline void apply(FieldDesc& field, Defaulted) {
  field.presence = field.presence == Presence::optional ? Presence::optional_defaulted : Presence::defaulted;
}
inline void apply(FieldDesc& field, Flatten) { field.flatten = true; }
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

template <auto Member, class C = Codec<typename MemberOf<Member>::Type>, class... Options>
FieldDesc field(std::string_view key, Options... options) {
  using R = typename MemberOf<Member>::Record;
  using M = typename MemberOf<Member>::Type;
  FieldDesc f;
  f.key = key;
  f.presence = is_nullable<M> ? Presence::optional : Presence::required;
  (apply(f, options), ...);
  f.read_text = [](TextIn& in, void* r) { return C::read(in, static_cast<R*>(r)->*Member); };
  f.read_tree = [](const TreeIn& in, void* r) { return C::read(in, static_cast<R*>(r)->*Member); };
  f.write_text = [](const TextOut& out, const void* r) { return C::write(out, static_cast<const R*>(r)->*Member); };
  f.write_value = [](const ValueOut& out, const void* r) { return C::write(out, static_cast<const R*>(r)->*Member); };
  if constexpr ((std::same_as<Options, OmitDefault> || ...)) {
    f.state = [](const void* r) {
      static const R defaults{};
      const M& value = static_cast<const R*>(r)->*Member;
      return value_state(value) | (value == defaults.*Member ? unsigned(state_default) : 0u);
    };
  } else {
    f.state = [](const void* r) { return value_state(static_cast<const R*>(r)->*Member); };
  }
  if (f.flatten) {
    if constexpr (requires(const M& m, bool& first) { C::write_members(std::declval<const TextOut&>(), m, first); }) {
      f.write_members_text = [](const TextOut& out, const void* r, bool& first) {
        return C::write_members(out, static_cast<const R*>(r)->*Member, first);
      };
      f.write_members_value = [](const ValueOut& out, const void* r) {
        return C::write_members(out, static_cast<const R*>(r)->*Member);
      };
    } else {
      f.write_members_text = [](const TextOut& out, const void* r, bool& first) {
        JsonValue value;
        if (!C::write(ValueOut{&value, out.form, out.error}, static_cast<const R*>(r)->*Member)) return false;
        return flatten_value(out, std::move(value), first);
      };
      f.write_members_value = [](const ValueOut& out, const void* r) {
        JsonValue value;
        if (!C::write(out.at(value), static_cast<const R*>(r)->*Member)) return false;
        return flatten_value(out, std::move(value));
      };
    }
  }
  return f;
}

// A flattened field: its members stand in the record's own object.
template <auto Member, class C = Codec<typename MemberOf<Member>::Type>, class... Options>
FieldDesc flattened(Options... options) {
  return field<Member, C>("", Flatten{}, options...);
}

RecordDesc finish_record(std::string_view name, std::vector<FieldDesc> fields, std::vector<RecordOption> options);

template <class R, class... Parts>
RecordDesc record(std::string_view name, Parts... parts) {
  static_assert(std::is_default_constructible_v<R>, "records are read into a default-constructed value");
  std::vector<FieldDesc> fields;
  std::vector<RecordOption> options;
  auto add = [&](auto part) {
    if constexpr (std::same_as<decltype(part), RecordOption>) {
      options.push_back(part);
    } else {
      fields.push_back(std::move(part));
    }
  };
  (add(std::move(parts)), ...);
  return finish_record(name, std::move(fields), std::move(options));
}

}  // namespace describe
}  // namespace zem::json

// Defines the JSON functions of record T, declared with ZEM_JSON_OBJECT_CODEC.
// Inside the description, `Self` names T.
#define ZEM_JSON_RECORD(T, ...)                                                                               \
  namespace {                                                                                                 \
  const ::zem::json::RecordDesc& zem_json_description(std::type_identity<T>) {                                \
    using Self = T;                                                                                           \
    using namespace ::zem::json::describe;                                                                    \
    static const ::zem::json::RecordDesc description = record<Self>(__VA_ARGS__);                             \
    return description;                                                                                       \
  }                                                                                                           \
  }                                                                                                           \
  bool zem::json::Codec<T>::read(::zem::json::TextIn& in, T& value) {                                         \
    return ::zem::json::read_record(in, zem_json_description(std::type_identity<T>{}), &value);               \
  }                                                                                                           \
  bool zem::json::Codec<T>::read(const ::zem::json::TreeIn& in, T& value) {                                   \
    return ::zem::json::read_record(in, zem_json_description(std::type_identity<T>{}), &value);               \
  }                                                                                                           \
  bool zem::json::Codec<T>::write(const ::zem::json::TextOut& out, const T& value) {                          \
    return ::zem::json::write_record(out, zem_json_description(std::type_identity<T>{}), &value);             \
  }                                                                                                           \
  bool zem::json::Codec<T>::write(const ::zem::json::ValueOut& out, const T& value) {                         \
    return ::zem::json::write_record(out, zem_json_description(std::type_identity<T>{}), &value);             \
  }                                                                                                           \
  bool zem::json::Codec<T>::write_members(const ::zem::json::TextOut& out, const T& value, bool& first) {     \
    return ::zem::json::write_record_members(out, zem_json_description(std::type_identity<T>{}), &value, first); \
  }                                                                                                           \
  bool zem::json::Codec<T>::write_members(const ::zem::json::ValueOut& out, const T& value) {                 \
    return ::zem::json::write_record_members(out, zem_json_description(std::type_identity<T>{}), &value);     \
  }                                                                                                           \
  static_assert(true)
