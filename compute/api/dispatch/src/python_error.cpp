#include "compute/api/dispatch/src/python_error.hpp"

#include <fmt/format.h>

namespace zem::py {

std::unexpected<ErrorSet> raise_not_instance(PyObject* value, const char* expected) {
  if (value == Py_None) return raise(PyExc_TypeError, fmt::format("'None' is not an instance of '{}'", expected));
  Owned name(PyType_GetQualName(Py_TYPE(value)));
  if (!name) return error_set();
  const char* text = PyUnicode_AsUTF8(name.get());
  if (!text) return error_set();
  return raise(PyExc_TypeError, fmt::format("'{}' object is not an instance of '{}'", text, expected));
}

}  // namespace zem::py
