#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <type_traits>
#include <utility>

#include "compute/api/bridge/src/bridge_error.hpp"
#include "compute/api/dispatch/src/declaration.hpp"
#include "compute/api/dispatch/src/fatal_fault_exception.hpp"
#include "compute/api/dispatch/src/python_error.hpp"
#include "compute/api/dispatch/src/results.hpp"

namespace zem::py {

inline constexpr const char* engine_gone_text = "bridge delegate: engine dispatch failed: EngineShutdown";

// A change-family failure: RuntimeError with the error's text.
inline PyObject* raise_change_failure(const RequestError& error) {
  raise(PyExc_RuntimeError, change_failure_text(error));
  return nullptr;
}

// Turns an operation's reply into a Python value or exception, by family.
template <class R>
PyObject* reply_to_python(R&& reply) {
  if constexpr (ReplyTraits<std::remove_cvref_t<R>>::change) {
    if (!reply) return raise_change_failure(RequestError(std::move(reply.error())));
    return to_python(std::move(*reply));
  } else {
    return to_python(std::forward<R>(reply));
  }
}

// The engine thread is gone: the change family raises RuntimeError, the
// query family the fatal-fault exception.
template <class R>
PyObject* engine_gone() {
  if constexpr (ReplyTraits<R>::change) return raise_change_failure(BridgeError{BridgeError::EngineShutdown{}});
  raise_fatal_fault(engine_gone_text);
  return nullptr;
}

}  // namespace zem::py
