#include "compute/api/dispatch/src/fatal_fault_exception.hpp"

#include <string>

namespace zem::py {

void raise_fatal_fault(std::string_view message) noexcept {
  // Never destroyed: a process-wide class, made once.
  static PyObject* fatal_fault_type = PyErr_NewException("zem.FatalFault", PyExc_BaseException, nullptr);
  if (!fatal_fault_type) {
    PyErr_NoMemory();
    return;
  }
  PyObject* text = PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size()));
  if (!text) return;
  PyErr_SetObject(fatal_fault_type, text);
  Py_DECREF(text);
}

}  // namespace zem::py
