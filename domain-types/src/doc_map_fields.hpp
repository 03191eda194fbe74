#pragma once

// Document-map descriptions: one line per key, from which a record's entry
// list writer and its reader follow. Used in the .cpp of a record's map
// functions, after the JSON functions of its nested parts are declared:
//
//   const auto& desc = doc_map<Sparkline>(field<&Sparkline::id>("id"),
//       field<&Sparkline::visual, &SparklineVisualSettings::color>("visColor"),
//       field<&Sparkline::groupId>("groupId"));
//
// A member path reaches into nested records. Values: text as a string, a
// boolean as a boolean, any integer or float as a number, an enumeration or
// untagged union by its JSON value (a name or a number), anything else as its
// compact JSON text. An optional member that is absent writes nothing, or null
// with `null_absent`; a boolean with `only_true` is written only when true, a
// list with `omit_empty` only when it holds something. Reading takes what it
// finds under each key; a key that is missing or of the wrong kind leaves the
// member as a default-constructed record has it.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "domain-types/src/doc_map.hpp"
#include "platform/base/src/heap_optional.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::domain::docmap {

enum class Rule : std::uint8_t { always, null_absent, only_true, omit_empty };
inline constexpr Rule null_absent = Rule::null_absent;
inline constexpr Rule only_true = Rule::only_true;
inline constexpr Rule omit_empty = Rule::omit_empty;

template <class T>
struct Nullable : std::false_type {};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {
  using Inner = T;
};
template <class T>
struct Nullable<HeapOptional<T>> : std::true_type {
  using Inner = T;
};

template <class... A>
std::true_type variant_base(const std::variant<A...>*);
std::false_type variant_base(...);
// Enumerations and untagged unions write a scalar JSON value.
template <class T>
inline constexpr bool by_json_value =
    std::is_enum_v<T> || std::same_as<T, json::JsonValue> || decltype(variant_base(std::declval<T*>()))::value;

template <class T, bool AsText = false>
std::optional<DocValue> encode(const T& value) {
  if constexpr (AsText) {
    auto text = json::to_json_text(value);
    if (!text) return std::nullopt;
    return DocValue(std::move(*text));
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, bool>) {
    return DocValue(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return DocValue(static_cast<double>(value));
  } else if constexpr (by_json_value<T>) {
    auto tree = json::to_json_value(value);
    if (!tree) return std::nullopt;
    return json_value_to_doc_value(*tree);
  } else {
    auto text = json::to_json_text(value);
    if (!text) return std::nullopt;
    return DocValue(std::move(*text));
  }
}

// Integers read by truncation toward zero, saturating; NaN reads as 0.
template <class I>
I saturate(double number) {
  if (std::isnan(number)) return 0;
  if (number <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (number >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(number);
}

template <class T, bool AsText = false>
bool decode(const DocValue& doc, T& out) {
  if constexpr (AsText) {
    const std::string* text = std::get_if<std::string>(&doc.value);
    if (!text) return false;
    auto read = json::from_json_str<T>(*text);
    if (read) out = std::move(*read);
    return read.has_value();
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, bool>) {
    const T* held = std::get_if<T>(&doc.value);
    if (held) out = *held;
    return held != nullptr;
  } else if constexpr (std::is_arithmetic_v<T>) {
    const double* number = std::get_if<double>(&doc.value);
    if (!number) return false;
    if constexpr (std::is_floating_point_v<T>) {
      out = *number;
    } else {
      out = saturate<T>(*number);
    }
    return true;
  } else if constexpr (by_json_value<T>) {
    json::JsonValue tree;
    if (!doc_value_to_json_value(doc, tree)) return false;
    if constexpr (std::same_as<T, json::JsonValue>) {
      out = std::move(tree);
      return true;
    } else {
      auto read = json::from_json_value<T>(std::move(tree));
      if (read) out = std::move(*read);
      return read.has_value();
    }
  } else {
    const std::string* text = std::get_if<std::string>(&doc.value);
    if (!text) return false;
    auto read = json::from_json_str<T>(*text);
    if (read) out = std::move(*read);
    return read.has_value();
  }
}

template <auto Member>
struct MemberOf;
template <class R, class M, M R::*Member>
struct MemberOf<Member> {
  using Record = R;
};

// The member at the end of a path of member pointers.
template <auto First, auto... Rest, class R>
auto& at(R& record) {
  if constexpr (sizeof...(Rest) == 0) {
    return record.*First;
  } else {
    return at<Rest...>(record.*First);
  }
}

template <class R>
struct DocField {
  std::string_view key;
  Rule rule = Rule::always;
  void (*write)(const R& record, DocEntries& out, std::string_view key, Rule rule) = nullptr;
  void (*read)(R& record, const DocValue& value) = nullptr;
  DocValue (*compute)(const R& record) = nullptr;  // a key derived from other members, never read
};

template <class V, bool AsText = false>
void write_value(const V& value, DocEntries& out, std::string_view key, Rule rule) {
  if constexpr (Nullable<V>::value) {
    if (!value) {
      if (rule == Rule::null_absent) out.emplace_back(std::string(key), ydoc::Null{});
      return;
    }
    write_value<typename Nullable<V>::Inner, AsText>(*value, out, key, Rule::always);
  } else {
    if constexpr (std::same_as<V, bool>) {
      if (rule == Rule::only_true && !value) return;
    }
    if constexpr (requires { value.empty(); }) {
      if (rule == Rule::omit_empty && value.empty()) return;
    }
    if constexpr (!AsText && (std::same_as<V, std::string> || std::is_arithmetic_v<V>)) {
      // Plain values are built in place: bulk formatting writes them by the million.
      if constexpr (std::same_as<V, std::string> || std::same_as<V, bool>) {
        out.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
      } else {
        out.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(static_cast<double>(value)));
      }
    } else if (auto encoded = encode<V, AsText>(value)) {
      out.emplace_back(std::string(key), std::move(*encoded));
    }
  }
}

template <class V, bool AsText = false>
void read_value(V& value, const DocValue& doc) {
  if constexpr (Nullable<V>::value) {
    if (std::holds_alternative<ydoc::Null>(doc.value)) {
      value = std::nullopt;
      return;
    }
    typename Nullable<V>::Inner inner{};
    if (decode<typename Nullable<V>::Inner, AsText>(doc, inner)) value = std::move(inner);
  } else {
    V read{};
    if (decode<V, AsText>(doc, read)) value = std::move(read);
  }
}

template <bool AsText, auto First, auto... Rest>
DocField<typename MemberOf<First>::Record> field_of(std::string_view key, Rule rule) {
  using R = typename MemberOf<First>::Record;
  using V = std::remove_cvref_t<decltype(at<First, Rest...>(std::declval<R&>()))>;
  return {key, rule,
          [](const R& record, DocEntries& out, std::string_view k, Rule r) {
            write_value<V, AsText>(at<First, Rest...>(record), out, k, r);
          },
          [](R& record, const DocValue& value) { read_value<V, AsText>(at<First, Rest...>(record), value); }};
}

// The key of the member at the end of the path.
template <auto First, auto... Rest>
DocField<typename MemberOf<First>::Record> field(std::string_view key, Rule rule = Rule::always) {
  return field_of<false, First, Rest...>(key, rule);
}

// The same, the value always as its JSON text (a JSON value of any kind).
template <auto First, auto... Rest>
DocField<typename MemberOf<First>::Record> text_field(std::string_view key, Rule rule = Rule::always) {
  return field_of<true, First, Rest...>(key, rule);
}

// A key whose value is derived from other members.
template <class R>
DocField<R> computed(std::string_view key, DocValue (*compute)(const R&)) {
  return {key, Rule::always, nullptr, nullptr, compute};
}

template <class R>
class DocMap {
 public:
  explicit DocMap(std::vector<DocField<R>> fields) : fields_(std::move(fields)) {}

  DocEntries write(const R& record) const {
    DocEntries out;
    out.reserve(fields_.size());
    append(record, out);
    return out;
  }
  void append(const R& record, DocEntries& out) const {
    for (const auto& field : fields_) {
      if (field.compute) {
        out.emplace_back(std::string(field.key), field.compute(record));
      } else {
        field.write(record, out, field.key, field.rule);
      }
    }
  }
  R read(const DocEntries& entries) const {
    R record{};
    read(entries, record);
    return record;
  }
  void read(const DocEntries& entries, R& record) const {
    for (const auto& field : fields_) {
      if (!field.read) continue;
      if (const DocValue* value = find_doc_entry(entries, field.key)) field.read(record, *value);
    }
  }

 private:
  std::vector<DocField<R>> fields_;
};

template <class R, class... Fields>
DocMap<R> doc_map(Fields... fields) {
  return DocMap<R>(std::vector<DocField<R>>{std::move(fields)...});
}

// A map from lists of keys shared between records.
template <class R>
DocMap<R> join(std::initializer_list<std::vector<DocField<R>>> parts) {
  std::vector<DocField<R>> fields;
  for (const auto& part : parts) fields.insert(fields.end(), part.begin(), part.end());
  return DocMap<R>(std::move(fields));
}

}  // namespace zem::domain::docmap
