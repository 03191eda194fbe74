#pragma once

#include "compute/api/construction/src/construction.hpp"
#include "compute/api/dispatch/src/engine_class.hpp"

namespace zem {

// The ComputeEngine class. Its methods are declared by family, one file per
// family under methods/, and assembled in module.cpp.
using ComputeEngine = py::EngineClass<"ComputeEngine", EngineState>;

}  // namespace zem
