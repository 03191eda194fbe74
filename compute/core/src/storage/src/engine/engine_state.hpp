#pragma once

// Everything an engine works on. Construction builds it on the calling
// thread; from then on only the engine thread touches it.

#include <memory>
#include <optional>
#include <unordered_map>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/observe.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/compute-layout-index/src/fenwick.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "compute/core/src/storage/src/engine/viewport_registry.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

using GridIndexes = std::unordered_map<cell::SheetId, doc::GridIndex>;

// Pixel positions of each sheet's rows and columns.
using SheetLayouts = std::unordered_map<cell::SheetId, layout::SheetLayout>;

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
  // Palettes, conditional-format outcomes, theme and culture of rendering.
  RenderState render;
  SheetLayouts layouts;
  MergeCache merges;
  // The last completed recalculation, until a viewport patch is made of it.
  std::optional<domain::RecalcResult> pending_patch;
  // Raised around the engine's own document writes, which the observers then skip.
  std::shared_ptr<doc::ObserverMute> observer_mute = std::make_shared<doc::ObserverMute>(0);
};

}  // namespace zem::core::store
