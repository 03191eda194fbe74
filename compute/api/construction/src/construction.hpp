#pragma once

#include <cstdint>
#include <expected>
#include <vector>

#include "compute/api/bridge/src/bridge_error.hpp"
#include "compute/api/bridge/src/engine_thread.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/workbook_snapshot.hpp"

namespace zem {

using EngineState = core::store::EngineState;

// ComputeEngine(snapshot): builds an engine from a workbook snapshot.
std::expected<EngineHandle<EngineState>, RequestError> construct_from_snapshot(domain::WorkbookSnapshot snapshot);

// ComputeEngine.init_from_doc_state(state): builds an engine from an encoded
// shared-document state.
std::expected<EngineHandle<EngineState>, RequestError> construct_from_doc_state(std::vector<std::uint8_t> state);

}  // namespace zem
