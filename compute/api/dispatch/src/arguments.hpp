#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "compute/api/dispatch/src/python_error.hpp"

namespace zem::py {

// Argument kinds: each converts one Python value into an owned C++ value. A
// TypeError they raise is prefixed with the argument's name by the caller.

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
};

struct BytesKind {
  using Value = std::vector<std::uint8_t>;
  static Result<Value> convert(PyObject* value);
};

// Re-raises a pending TypeError as "argument '{}': {}" with the original as
// its cause; other exceptions pass unchanged.
void prefix_type_error(std::string_view argument);

template <class Param>
bool convert_argument(PyObject* value, std::optional<typename Param::kind::Value>& slot) {
  auto converted = Param::kind::convert(value);
  if (!converted) {
    prefix_type_error(Param::name);
    return false;
  }
  slot.emplace(std::move(*converted));
  return true;
}

// Converts bound arguments in signature order; the first failure stops.
template <class... Params, std::size_t... I>
Result<std::tuple<typename Params::kind::Value...>> convert_arguments(PyObject* const* bound,
                                                                       std::index_sequence<I...>) {
  std::tuple<std::optional<typename Params::kind::Value>...> slots;
  if (!(convert_argument<Params>(bound[I], std::get<I>(slots)) && ...)) return error_set();
  return std::tuple<typename Params::kind::Value...>(std::move(*std::get<I>(slots))...);
}

}  // namespace zem::py
