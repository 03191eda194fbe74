#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "compute/api/src/compute_engine.hpp"

namespace {

PyModuleDef_Slot native_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&zem::py::execute_module<zem::ComputeEngine>)},
    {0, nullptr},
};

PyModuleDef native_module = {
    PyModuleDef_HEAD_INIT, "_native", "", 0, nullptr, native_slots, nullptr, nullptr, nullptr,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) PyObject* PyInit__native() {
  return PyModuleDef_Init(&native_module);
}
