#pragma once

#include "compute/api/dispatch/src/engine_class.hpp"
#include "compute/api/construction/src/construction.hpp"
#include "domain-types/src/workbook_snapshot_json.hpp"

namespace zem {

// The ComputeEngine class: one declaration per method.
using ComputeEngine = py::EngineClass<
    "ComputeEngine", py::Constructor<&construct_from_snapshot, py::json_text<domain::WorkbookSnapshot, "snapshot">>,
    py::StaticMethod<"init_from_doc_state", &construct_from_doc_state, py::bytes<"state">>,
    py::Method<"take_lifecycle_result", py::Access::exclusive, &take_lifecycle_result<EngineState>>>;

}  // namespace zem
