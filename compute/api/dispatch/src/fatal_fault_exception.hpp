#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <exception>
#include <new>
#include <string_view>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::py {

// Raises the binding's fatal-fault exception: a BaseException subclass, so
// that a handler for Exception does not swallow a broken invariant. The class
// is made on first use and is no module's attribute.
void raise_fatal_fault(std::string_view message) noexcept;

// Runs body at the Python boundary: no C++ exception crosses into CPython.
// A fatal fault, or any other escaping exception, raises the fatal-fault
// exception; running out of memory raises MemoryError.
template <class R, class Body>
R guard_boundary(R failure, Body&& body) noexcept {
  try {
    return body();
  } catch (const FatalFault& fault) {
    raise_fatal_fault(fault.message());
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    raise_fatal_fault(error.what());
  } catch (...) {
    raise_fatal_fault("unknown fault");
  }
  return failure;
}

}  // namespace zem::py
