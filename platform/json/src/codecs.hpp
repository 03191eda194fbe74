#pragma once

// Codecs of the plain C++ types: bool, integers, double, std::string, raw JSON
// values, optional values and owning pointers (null is none), lists, maps keyed
// by text, pairs and fixed tuples. Included by the .cpp files that describe records.

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/src/found_value.hpp"
#include "platform/base/src/heap_optional.hpp"
#include "platform/base/src/number_text.hpp"
#include "platform/base/src/prefaulted_pages.hpp"
#include "platform/base/src/string_escape.hpp"
#include "platform/base/src/worker_pool.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/list_blocks.hpp"
#include "platform/json/src/list_parts.hpp"
#include "platform/json/src/outputs.hpp"
#include "platform/json/src/text_in.hpp"
#include "platform/json/src/tree_in.hpp"

namespace zem::json {

// No reader reserves more than this ahead of the elements it has read.
inline constexpr std::size_t kMaxReserveBytes = std::size_t(1) << 20;

template <class T>
std::size_t bounded_reserve(std::size_t count) {
  return std::min(count, kMaxReserveBytes / sizeof(T));
}

inline bool is_number_start(int c) { return c == '-' || (c >= '0' && c <= '9'); }
// A tree number as the text reader would have classified it; false for other kinds.
bool tree_number(const JsonValue& value, Number& number);
// "invalid length {}, expected {}".
std::string invalid_length(std::size_t length, std::string_view expected);
// The too-long text of a tree input: "fewer elements in array" for a value
// tree, "{n} elements in sequence" for buffered content.
std::string too_long_expectation(const TreeIn& in, std::size_t taken);

// Codecs whose texts have a known bound (numbers, booleans) also write them
// straight into room made for them: kMaxText bytes at most, put(at, value)
// returning the end, so that a record puts a key and its value in one go.
template <class C, class T>
concept BoundedText = requires(char* at, const T& value) {
  { C::kMaxText } -> std::convertible_to<std::size_t>;
  { C::put(at, value) } -> std::same_as<char*>;
};

template <class C, class T>
bool put_text(const TextOut& out, const T& value) {
  append_in_place(*out.text, C::kMaxText, [&](char* at) { return C::put(at, value); });
  return true;
}

inline bool write_null(const TextOut& out) {
  *out.text += "null";
  return true;
}
inline bool write_null(const ValueOut& out) {
  *out.value = JsonValue();
  return true;
}

template <>
struct Codec<bool> {
  static bool read(TextIn& in, bool& value) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != 't' && c != 'f') return in.fail_invalid_type("a boolean");
    return in.read_bool(value);
  }
  static bool read(const TreeIn& in, bool& value) {
    if (in.node->kind() != JsonValue::Kind::boolean) return in.fail_invalid_type("a boolean");
    value = in.node->as_bool();
    return true;
  }
  static constexpr std::size_t kMaxText = 5;
  static char* put(char* at, bool value) { return value ? std::copy_n("true", 4, at) : std::copy_n("false", 5, at); }
  static bool write(const TextOut& out, bool value) { return put_text<Codec>(out, value); }
  static bool write(const ValueOut& out, bool value) {
    *out.value = JsonValue(value);
    return true;
  }
};

template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>)
struct Codec<T> {
  static constexpr std::string_view name() {
    constexpr bool sign = std::is_signed_v<T>;
    switch (sizeof(T)) {
      case 1: return sign ? "i8" : "u8";
      case 2: return sign ? "i16" : "u16";
      case 4: return sign ? "i32" : "u32";
      default: return sign ? "i64" : "u64";
    }
  }
  // Whether the number fits; the message for one that does not.
  static bool from_number(const Number& number, T& value) {
    if (number.kind == Number::Kind::u64 && number.u <= std::uint64_t(std::numeric_limits<T>::max())) {
      value = T(number.u);
      return true;
    }
    if (number.kind == Number::Kind::i64 && std::is_signed_v<T> && number.i >= std::int64_t(std::numeric_limits<T>::min())) {
      value = T(number.i);
      return true;
    }
    return false;
  }
  static std::string refusal(const Number& number) {
    switch (number.kind) {
      case Number::Kind::u64: return fmt::format("invalid value: {}, expected {}", found::integer(number.u), name());
      case Number::Kind::i64: return fmt::format("invalid value: {}, expected {}", found::integer(number.i), name());
      case Number::Kind::f64: break;
    }
    return fmt::format("invalid type: {}, expected {}", found::floating(number.f), name());
  }
  static bool read(TextIn& in, T& value) {
    // Plain digits standing right here that fit take the short road.
    std::uint64_t plain;
    if (in.read_plain_integer(plain, std::uint64_t(std::numeric_limits<T>::max()))) {
      value = T(plain);
      return true;
    }
    return read_any_number(in, value);
  }
  static bool read(const TreeIn& in, T& value) {
    Number number;
    if (!tree_number(*in.node, number)) return in.fail_invalid_type(name());
    return from_number(number, value) || in.fail(refusal(number));
  }
  static constexpr std::size_t kMaxText = 24;
  static char* put(char* at, T value) { return std::to_chars(at, at + kMaxText, value).ptr; }
  static bool write(const TextOut& out, T value) { return put_text<Codec>(out, value); }
  static bool write(const ValueOut& out, T value) {
    if constexpr (std::is_signed_v<T>) {
      *out.value = JsonValue(std::int64_t(value));
    } else {
      *out.value = JsonValue(std::uint64_t(value));
    }
    return true;
  }

 private:
  // Whitespace, signs, fractions, and the messages for what does not fit.
  [[gnu::noinline]] static bool read_any_number(TextIn& in, T& value) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (!is_number_start(c)) return in.fail_invalid_type(name());
    Number number;
    if (!in.read_number(number)) return false;
    return from_number(number, value) || in.fail_after(refusal(number));
  }
};

template <>
struct Codec<double> {
  static double from_number(const Number& number) {
    switch (number.kind) {
      case Number::Kind::u64: return double(number.u);
      case Number::Kind::i64: return double(number.i);
      case Number::Kind::f64: break;
    }
    return number.f;
  }
  static bool read(TextIn& in, double& value) {
    // Plain numbers standing right here take the short road.
    return in.read_plain_double(value) || read_any_number(in, value);
  }
  static bool read(const TreeIn& in, double& value) {
    Number number;
    if (!tree_number(*in.node, number)) return in.fail_invalid_type("f64");
    value = from_number(number);
    return true;
  }
  static constexpr std::size_t kMaxText = num::kMaxJsonDoubleText;
  static char* put(char* at, double value) { return num::put_json_double(at, value); }
  static bool write(const TextOut& out, double value) { return put_text<Codec>(out, value); }
  static bool write(const ValueOut& out, double value) {
    *out.value = std::isfinite(value) ? JsonValue(value) : JsonValue();
    return true;
  }

 private:
  // Whitespace, signs, exponents, long digit runs and the messages.
  [[gnu::noinline]] static bool read_any_number(TextIn& in, double& value) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (!is_number_start(c)) return in.fail_invalid_type("f64");
    Number number;
    if (!in.read_number(number)) return false;
    value = from_number(number);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static bool read(TextIn& in, std::string& value) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '"') return in.fail_invalid_type("a string");
    std::string_view text;
    if (!in.read_string(text)) return false;
    // A text longer than the room at hand is built afresh, in one exact allocation.
    if (text.size() > value.capacity()) {
      value = std::string(text);
    } else {
      value.assign(text);
    }
    return true;
  }
  static bool read(const TreeIn& in, std::string& value) {
    if (in.node->kind() != JsonValue::Kind::string) return in.fail_invalid_type("a string");
    value = std::move(in.node->as_string());
    return true;
  }
  static bool write(const TextOut& out, const std::string& value) {
    append_quoted(*out.text, value);
    return true;
  }
  static bool write(const ValueOut& out, const std::string& value) {
    *out.value = JsonValue(value);
    return true;
  }
};

// Any JSON value, kept as given: integers, floats and member order preserved;
// a key repeated in text keeps its first place and its last value.
template <>
struct Codec<JsonValue> {
  static bool read(TextIn& in, JsonValue& value) { return in.capture(value, TextIn::Repeats::merge); }
  static bool read(const TreeIn& in, JsonValue& value) {
    value = std::move(*in.node);
    if (in.content()) merge_repeated_keys(value);
    return true;
  }
  static bool write(const TextOut& out, const JsonValue& value) {
    append_json_text(*out.text, value);
    return true;
  }
  static bool write(const ValueOut& out, const JsonValue& value) {
    *out.value = value;
    return true;
  }
};

// Optional values and owning pointers of bounded texts are put in place too.
template <class Holder, class T, class Inner>
struct NullableText {};
template <class Holder, class T, class Inner>
  requires BoundedText<Inner, T>
struct NullableText<Holder, T, Inner> {
  static constexpr std::size_t kMaxText = std::max<std::size_t>(Inner::kMaxText, 4);
  static char* put(char* at, const Holder& value) { return value ? Inner::put(at, *value) : std::copy_n("null", 4, at); }
};

// Optional values and owning pointers: null (or absence) is none.
template <class Holder, class T, class Inner = Codec<T>>
struct NullableCodec : NullableText<Holder, T, Inner> {
  static bool read(TextIn& in, Holder& value) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c == 'n') {
      value = Holder();
      return in.read_null();
    }
    return Inner::read(in, emplace(value));
  }
  static bool read(const TreeIn& in, Holder& value) {
    if (in.node->is_null()) {
      value = Holder();
      return true;
    }
    return Inner::read(in, emplace(value));
  }
  template <class Out>
  static bool write(const Out& out, const Holder& value) {
    return value ? Inner::write(out, *value) : write_null(out);
  }

 private:
  static T& emplace(Holder& value) {
    if constexpr (requires { value.emplace(); }) {
      return value.emplace();
    } else {
      value = std::make_unique<T>();
      return *value;
    }
  }
};

template <class T>
struct Codec<std::optional<T>> : NullableCodec<std::optional<T>, T> {};
template <class T>
struct Codec<std::unique_ptr<T>> : NullableCodec<std::unique_ptr<T>, T> {};
template <class T>
struct Codec<HeapOptional<T>> : NullableCodec<HeapOptional<T>, T> {};

template <class T>
struct Codec<std::vector<T>> {
  // Read alone before the rest of the list is cut into parts.
  static constexpr std::ptrdiff_t kReadAlone = std::ptrdiff_t(1) << 20;

  // The rest of the list, from the comma standing next, read in parts side
  // by side and appended; false, reading nothing, when the text does not cut
  // or a part fails to read (the caller then reads on alone and meets the
  // failure itself, so messages stay those of reading alone).
  static bool read_rest_in_parts(TextIn& in, std::vector<T>& list) {
    if (in.peek() != ',') return false;
    const std::optional<ListParts> cut = cut_list(in.here(), in.text_end());
    if (!cut) return false;
    std::vector<std::size_t> firsts{list.size()};
    for (const ListParts::Part& part : cut->parts) firsts.push_back(firsts.back() + part.elements);
    // The parts' elements are touched first by the pool, not by this thread alone.
    list.reserve(firsts.back());
    prefault_storage(list.data() + list.size(), (firsts.back() - list.size()) * sizeof(T));
    list.resize(firsts.back());
    std::atomic<bool> failed = false;
    parallel_for(cut->parts.size(), 1, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end && !failed.load(std::memory_order_relaxed); ++i) {
        const char* stop = i + 1 < cut->parts.size() ? cut->parts[i + 1].begin - 1 : cut->close;
        TextIn part = in.part(cut->parts[i].begin, stop);
        bool read = true;
        for (std::size_t k = firsts[i]; read && k < firsts[i + 1]; ++k)
          read = (k == firsts[i] || part.take_comma()) && Codec<T>::read(part, list[k]);
        if (!read || part.peek() != -1) failed.store(true, std::memory_order_relaxed);
      }
    });
    if (failed) {
      list.resize(firsts.front());
      return false;
    }
    in.go_on_at(cut->close);
    return true;
  }

  static bool read(TextIn& in, std::vector<T>& list) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '[') return in.fail_invalid_type("a sequence");
    if (!in.enter()) return false;
    list.clear();
    ListBlocks<T> blocks;
    TextIn::Sequence elements;
    const char* open = in.here();
    bool alone = !read_list_in_parts<T>;
    for (;;) {
      if (!alone && in.here() - open > kReadAlone) {
        alone = true;
        blocks.move_into(list);
        blocks = ListBlocks<T>();
        read_rest_in_parts(in, list);
      }
      const TextIn::Step step = in.next_element(elements);
      if (step != TextIn::Step::item) {
        blocks.move_into(list);
        return step == TextIn::Step::end;
      }
      if (!Codec<T>::read(in, blocks.next(list))) return false;
    }
  }
  static bool read(const TreeIn& in, std::vector<T>& list) {
    if (in.node->kind() != JsonValue::Kind::array) return in.fail_invalid_type("a sequence");
    auto& elements = in.node->as_array();
    list.clear();
    list.reserve(bounded_reserve<T>(elements.size()));
    for (JsonValue& element : elements) {
      if (!Codec<T>::read(in.at(element), list.emplace_back())) return false;
    }
    return true;
  }
  static bool write(const TextOut& out, const std::vector<T>& list) {
    *out.text += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) *out.text += ',';
      if (!Codec<T>::write(out, list[i])) return false;
    }
    *out.text += ']';
    return true;
  }
  static bool write(const ValueOut& out, const std::vector<T>& list) {
    JsonValue::Array elements(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!Codec<T>::write(out.at(elements[i]), list[i])) return false;
    }
    *out.value = std::move(elements);
    return true;
  }
};

// Maps keyed by text: a key repeated in text keeps its later value. Ordered maps
// are written in ascending key bytes, hash maps in their own order.
template <class Map>
struct MapCodec {
  using T = typename Map::mapped_type;
  static bool read(TextIn& in, Map& map) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '{') return in.fail_invalid_type("a map");
    if (!in.enter()) return false;
    map.clear();
    TextIn::Sequence members;
    std::string_view key;
    for (;;) {
      const TextIn::Step step = in.next_member(members, key);
      if (step != TextIn::Step::item) return step == TextIn::Step::end;
      std::string owned(key);
      T value{};
      if (!Codec<T>::read(in, value)) return false;
      map.insert_or_assign(std::move(owned), std::move(value));
    }
  }
  static bool read(const TreeIn& in, Map& map) {
    if (in.node->kind() != JsonValue::Kind::object) return in.fail_invalid_type("a map");
    map.clear();
    for (JsonMember& member : in.node->as_object()) {
      T value{};
      if (!Codec<T>::read(in.at(member.value), value)) return false;
      map.insert_or_assign(std::move(member.key), std::move(value));
    }
    return true;
  }
  static bool write(const TextOut& out, const Map& map) {
    *out.text += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) *out.text += ',';
      first = false;
      append_quoted(*out.text, key);
      *out.text += ':';
      if (!Codec<T>::write(out, value)) return false;
    }
    *out.text += '}';
    return true;
  }
  static bool write(const ValueOut& out, const Map& map) {
    JsonValue::Object members;
    members.reserve(map.size());
    for (const auto& [key, value] : map) {
      members.push_back({key, JsonValue()});
      if (!Codec<T>::write(out.at(members.back().value), value)) return false;
    }
    *out.value = std::move(members);
    return true;
  }
};

template <class T>
struct Codec<std::map<std::string, T>> : MapCodec<std::map<std::string, T>> {};
template <class T>
struct Codec<std::unordered_map<std::string, T>> : MapCodec<std::unordered_map<std::string, T>> {};

// Fixed tuples: an array of exactly N elements, "a tuple of size N".
template <class Tuple, std::size_t N>
struct TupleCodec {
  static std::string expectation() { return fmt::format("a tuple of size {}", N); }

  static bool read(TextIn& in, Tuple& tuple) {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c != '[') return in.fail_invalid_type(expectation());
    if (!in.enter()) return false;
    TextIn::Sequence elements;
    bool ok = true;
    std::size_t index = 0;
    for_each(tuple, [&](auto& element) {
      if (!ok) return;
      const TextIn::Step step = in.next_element(elements);
      if (step == TextIn::Step::end) ok = in.fail_after(invalid_length(index, expectation()));
      else ok = step == TextIn::Step::item && Codec<std::remove_cvref_t<decltype(element)>>::read(in, element);
      ++index;
    });
    return ok && in.end_array();
  }
  static bool read(const TreeIn& in, Tuple& tuple) {
    if (in.node->kind() != JsonValue::Kind::array) return in.fail_invalid_type(expectation());
    auto& elements = in.node->as_array();
    bool ok = true;
    std::size_t index = 0;
    for_each(tuple, [&](auto& element) {
      if (!ok) return;
      if (index >= elements.size()) ok = in.fail(invalid_length(index, expectation()));
      else ok = Codec<std::remove_cvref_t<decltype(element)>>::read(in.at(elements[index]), element);
      ++index;
    });
    if (ok && elements.size() > N) return in.fail(invalid_length(elements.size(), too_long_expectation(in, N)));
    return ok;
  }
  static bool write(const TextOut& out, const Tuple& tuple) {
    *out.text += '[';
    bool ok = true;
    std::size_t index = 0;
    for_each(tuple, [&](const auto& element) {
      if (index++) *out.text += ',';
      ok = ok && Codec<std::remove_cvref_t<decltype(element)>>::write(out, element);
    });
    *out.text += ']';
    return ok;
  }
  static bool write(const ValueOut& out, const Tuple& tuple) {
    JsonValue::Array elements(N);
    bool ok = true;
    std::size_t index = 0;
    for_each(tuple, [&](const auto& element) {
      ok = ok && Codec<std::remove_cvref_t<decltype(element)>>::write(out.at(elements[index++]), element);
    });
    *out.value = std::move(elements);
    return ok;
  }

 private:
  template <class Tup, class F>
  static void for_each(Tup& tuple, F&& f) {
    std::apply([&](auto&... element) { (f(element), ...); }, tuple);
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> : TupleCodec<std::pair<A, B>, 2> {};
template <class T, std::size_t N>
struct Codec<std::array<T, N>> : TupleCodec<std::array<T, N>, N> {};

}  // namespace zem::json
