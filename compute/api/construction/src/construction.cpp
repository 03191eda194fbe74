#include "compute/api/construction/src/construction.hpp"

#include <fmt/format.h>

namespace zem {

namespace {

// A construction step whose owning unit is not built yet: it stops the
// construction with an error that says so, never with a made-up engine.
std::unexpected<RequestError> not_built_yet(const char* construction, const char* missing) {
  return std::unexpected<RequestError>(
      ComputeError{ComputeError::Kind::Eval, fmt::format("{} is not available yet: {} is not built", construction, missing)});
}

}  // namespace

std::expected<EngineHandle<EngineState>, RequestError> construct_from_snapshot(std::string) {
  // In order: read the WorkbookSnapshot, write it into a new document,
  // create the engine structures, normalise and register the formulas and
  // recalculate once, seed the identity counter (IdentitySeed),
  // complete the engine state, then start_engine with the written
  // RecalcResult. The first step waits for the WorkbookSnapshot records;
  // with them, `snapshot` becomes a JSON argument read before this runs.
  return not_built_yet("ComputeEngine(snapshot)", "the WorkbookSnapshot reader");
}

std::expected<EngineHandle<EngineState>, RequestError> construct_from_doc_state(std::vector<std::uint8_t>) {
  return not_built_yet("ComputeEngine.init_from_doc_state(state)", "building an engine from a document state");
}

}  // namespace zem
