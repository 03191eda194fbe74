#define PY_SSIZE_T_CLEAN
#include <Python.h>

namespace {

PyModuleDef native_module = {
    PyModuleDef_HEAD_INIT, "zem._native", "The zem computation engine.", 0, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) PyObject* PyInit__native() {
  return PyModule_Create(&native_module);
}
