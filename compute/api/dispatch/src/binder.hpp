#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <span>
#include <string_view>

#include "compute/api/dispatch/src/python_error.hpp"

namespace zem::py {

// The arguments of one call as the vectorcall protocol passes them: the
// positional ones, then the values of the keywords named in `keyword_names`.
struct CallArguments {
  PyObject* const* values;
  Py_ssize_t positional;
  PyObject* keyword_names;  // a tuple of str, or null
};

// Binds the arguments to the parameters (all required, positional or by
// keyword) into `bound`, borrowed. `function` names the callee in messages,
// e.g. "ComputeEngine.compute_x()".
Result<void> bind_arguments(std::string_view function, std::span<const std::string_view> parameters,
                            CallArguments arguments, std::span<PyObject*> bound);

}  // namespace zem::py
