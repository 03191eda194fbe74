#pragma once

// The method families of ComputeEngine, each declared and compiled in its own
// file beside this one.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <span>

namespace zem::methods {

std::span<const PyMethodDef> construction();
std::span<const PyMethodDef> lifecycle();
std::span<const PyMethodDef> cell_reads();
std::span<const PyMethodDef> sync();
std::span<const PyMethodDef> sheet_queries();
std::span<const PyMethodDef> size_queries();
std::span<const PyMethodDef> cell_values();
std::span<const PyMethodDef> viewports();

}  // namespace zem::methods
