#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/json/src/json_io.hpp"

namespace zem::py {

// Cell positions (row, column) as a reply; they reach Python as the JSON
// text "[[r,c],...]".
struct CellPositions {
  std::vector<std::array<std::uint32_t, 2>> items;
};

std::string write_positions(const CellPositions& positions);

// Types with a JSON codec of their own (records, unions, enumerations, any
// JSON value) reach Python as their JSON text.
template <class T>
concept WrittenAsJson = requires(std::string& out, const T& value) { json::append_json(out, value); };

// Converts a reply value into a new Python object, or null with an exception
// set. The reply's C++ type chooses the conversion; a JSON writer failure
// raises RuntimeError with the writer's message.
template <class T>
PyObject* to_python(T&& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::same_as<V, std::string>) {
    return PyUnicode_FromStringAndSize(value.data(), static_cast<Py_ssize_t>(value.size()));
  } else if constexpr (std::same_as<V, std::vector<std::uint8_t>>) {
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(value.data()), static_cast<Py_ssize_t>(value.size()));
  } else if constexpr (std::same_as<V, bool>) {
    return PyBool_FromLong(value);
  } else if constexpr (std::signed_integral<V>) {
    return PyLong_FromLongLong(value);
  } else if constexpr (std::unsigned_integral<V>) {
    return PyLong_FromUnsignedLongLong(value);
  } else if constexpr (std::same_as<V, double>) {
    return PyFloat_FromDouble(value);
  } else if constexpr (std::same_as<V, std::monostate>) {
    Py_RETURN_NONE;
  } else if constexpr (std::same_as<V, CellPositions>) {
    return to_python(write_positions(value));
  } else if constexpr (requires { typename V::value_type; requires std::same_as<V, std::optional<typename V::value_type>>; }) {
    if (!value) Py_RETURN_NONE;
    return to_python(*std::forward<T>(value));
  } else if constexpr (WrittenAsJson<V>) {
    auto text = json::to_json_text(value);
    if (!text) {
      PyErr_SetString(PyExc_RuntimeError, text.error().message.c_str());
      return nullptr;
    }
    return to_python(*text);
  } else {
    static_assert(sizeof(V) == 0, "no Python conversion for this reply type");
  }
}

}  // namespace zem::py
