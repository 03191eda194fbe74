#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <expected>
#include <memory>
#include <string>

namespace zem::py {

// Says that a Python exception is set; the caller hands on its failure value.
struct ErrorSet {};

template <class T>
using Result = std::expected<T, ErrorSet>;

inline std::unexpected<ErrorSet> error_set() { return std::unexpected(ErrorSet{}); }

inline std::unexpected<ErrorSet> raise(PyObject* type, const std::string& text) {
  PyErr_SetString(type, text.c_str());
  return error_set();
}

struct DecRef {
  void operator()(PyObject* object) const noexcept { Py_XDECREF(object); }
};

// An owned reference.
using Owned = std::unique_ptr<PyObject, DecRef>;

// "'{}' object is not an instance of '{}'", or "'None' is not an instance
// of '{}'" for None.
std::unexpected<ErrorSet> raise_not_instance(PyObject* value, const char* expected);

}  // namespace zem::py
