#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "compute/api/bridge/src/bridge_error.hpp"
#include "compute/api/bridge/src/engine_thread.hpp"

namespace zem {

// Everything the engine works on; completed by the storage layer, which
// builds it. Until then no construction gets as far as needing its contents.
struct EngineState;

// ComputeEngine(snapshot): builds an engine from a JSON WorkbookSnapshot.
std::expected<EngineHandle<EngineState>, RequestError> construct_from_snapshot(std::string snapshot);

// ComputeEngine.init_from_doc_state(state): builds an engine from an encoded
// shared-document state.
std::expected<EngineHandle<EngineState>, RequestError> construct_from_doc_state(std::vector<std::uint8_t> state);

}  // namespace zem
