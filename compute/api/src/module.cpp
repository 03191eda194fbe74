#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "compute/api/src/compute_engine.hpp"
#include "compute/api/src/methods/families.hpp"
#include "domain-types/src/workbook_snapshot_json.hpp"

namespace {

using namespace zem;

int execute(PyObject* module) noexcept {
  using Constructor = py::Constructor<&construct_from_snapshot, py::json_text<domain::WorkbookSnapshot, "snapshot">>;
  return ComputeEngine::add_to_module<Constructor>(module, {methods::construction(), methods::lifecycle(), methods::cell_reads(), methods::sync(), methods::sheet_queries(), methods::size_queries(), methods::cell_values(), methods::viewports()});
}

PyModuleDef_Slot native_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&execute)},
    {0, nullptr},
};

PyModuleDef native_module = {
    PyModuleDef_HEAD_INIT, "_native", "", 0, nullptr, native_slots, nullptr, nullptr, nullptr,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) PyObject* PyInit__native() {
  return PyModuleDef_Init(&native_module);
}
