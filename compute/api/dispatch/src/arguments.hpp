#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "compute/api/dispatch/src/python_error.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/missing_fields.hpp"

namespace zem::py {

// Argument kinds: each converts one Python value into an owned C++ value. A
// TypeError they raise is prefixed with the argument's name by the caller.
// JSON kinds take their text in the first phase, with every other argument,
// and read it in a second phase (`read`), so that a wrongly typed argument is
// reported before any unreadable JSON.

struct U32Kind {
  using Value = std::uint32_t;
  static Result<Value> convert(PyObject* value);
};

struct I32Kind {
  using Value = std::int32_t;
  static Result<Value> convert(PyObject* value);
};

struct I64Kind {
  using Value = std::int64_t;
  static Result<Value> convert(PyObject* value);
};

struct F64Kind {
  using Value = double;
  static Result<Value> convert(PyObject* value);
};

struct FlagKind {
  using Value = bool;
  static Result<Value> convert(PyObject* value);
};

struct TextKind {
  using Value = std::string;
  static Result<Value> convert(PyObject* value);
  // The text where the object holds it, valid while the object lives.
  static Result<std::string_view> view(PyObject* value);
};

struct BytesKind {
  using Value = std::vector<std::uint8_t>;
  static Result<Value> convert(PyObject* value);
};

// A JSON text read as T with codec C. A reading failure raises ValueError
// with the reader's message, completed for missing fields.
// The text is read where the argument holds it: the call keeps the argument
// alive while its arguments are read, and a copy of a large snapshot costs
// as much memory as the text.
template <class T, class C = json::Codec<T>>
struct JsonKind {
  using Raw = std::string_view;
  using Value = T;
  static Result<Raw> convert(PyObject* value) { return TextKind::view(value); }
  static Result<Value> read(const Raw& text) {
    json::TextIn in(text);
    Value value{};
    if (!C::read(in, value) || !in.finish()) {
      return raise(PyExc_ValueError, json::describe_missing_fields(in.take_error().display(), text));
    }
    return value;
  }
};

template <class Kind>
struct RawOf {
  using type = typename Kind::Value;
};
template <class Kind>
  requires requires { typename Kind::Raw; }
struct RawOf<Kind> {
  using type = typename Kind::Raw;
};

// Re-raises a pending TypeError as "argument '{}': {}" with the original as
// its cause; other exceptions pass unchanged.
void prefix_type_error(std::string_view argument);

template <class Param>
using RawArgument = typename RawOf<typename Param::kind>::type;

template <class Param>
bool convert_argument(PyObject* value, std::optional<RawArgument<Param>>& slot) {
  auto converted = Param::kind::convert(value);
  if (!converted) {
    prefix_type_error(Param::name);
    return false;
  }
  slot.emplace(std::move(*converted));
  return true;
}

template <class Param>
bool read_argument(RawArgument<Param>&& raw, std::optional<typename Param::kind::Value>& slot) {
  if constexpr (requires { Param::kind::read(raw); }) {
    auto read = Param::kind::read(raw);
    if (!read) return false;
    slot.emplace(std::move(*read));
  } else {
    slot.emplace(std::move(raw));
  }
  return true;
}

// Converts bound arguments in signature order, then reads the JSON ones in
// signature order; the first failure stops.
template <class... Params, std::size_t... I>
Result<std::tuple<typename Params::kind::Value...>> convert_arguments(PyObject* const* bound,
                                                                       std::index_sequence<I...>) {
  std::tuple<std::optional<RawArgument<Params>>...> raw;
  if (!(convert_argument<Params>(bound[I], std::get<I>(raw)) && ...)) return error_set();
  std::tuple<std::optional<typename Params::kind::Value>...> values;
  if (!(read_argument<Params>(std::move(*std::get<I>(raw)), std::get<I>(values)) && ...)) return error_set();
  return std::tuple<typename Params::kind::Value...>(std::move(*std::get<I>(values))...);
}

}  // namespace zem::py
