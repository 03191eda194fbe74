#pragma once

// Everything an engine works on. Construction builds it on the calling
// thread; from then on only the engine thread touches it.

#include <unordered_map>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "compute/core/src/storage/src/engine/viewport_registry.hpp"

namespace zem::core::store {

using GridIndexes = std::unordered_map<cell::SheetId, doc::GridIndex>;

struct EngineState {
  doc::DocHandles document;
  mirror::DocMirror mirror;
  GridIndexes grid_indexes;
  // Identities of new rows, columns and cells; shared with every grid index.
  doc::SharedIdentityGenerator grid_identities;
  // Identities of what the engine writes into the document under its own client.
  doc::SharedIdentityGenerator document_identities;
  // The dependency graph and the registered formulas.
  scheduler::RecalcState recalc;
  ViewportRegistry viewports;
};

}  // namespace zem::core::store
