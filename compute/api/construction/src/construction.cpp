#include "compute/api/construction/src/construction.hpp"

#include <utility>

#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "domain-types/src/recalc_result_json.hpp"

namespace zem {

namespace {

// `failed_start` words a thread that could not be started.
template <class Word>
std::expected<EngineHandle<EngineState>, RequestError> start_built(
    std::expected<core::store::BuiltEngine, ComputeError> built, Word failed_start) {
  if (!built) return std::unexpected(std::move(built.error()));
  std::string lifecycle_result = domain::serialize_recalc_result(built->first_recalc);
  auto handle = start_engine(std::move(built->state), std::move(lifecycle_result));
  if (!handle) return std::unexpected(failed_start(std::move(handle.error())));
  return std::move(*handle);
}

}  // namespace

std::expected<EngineHandle<EngineState>, RequestError> construct_from_snapshot(domain::WorkbookSnapshot snapshot) {
  return start_built(core::store::build_engine_from_snapshot(std::move(snapshot)),
                     [](BridgeError error) { return RequestError(std::move(error)); });
}

std::expected<EngineHandle<EngineState>, RequestError> construct_from_doc_state(std::vector<std::uint8_t> state) {
  return start_built(core::store::build_engine_from_doc_state(state), [](BridgeError error) {
    return RequestError(ComputeError{ComputeError::Kind::Eval, "dispatch creation failed: " + display(error)});
  });
}

}  // namespace zem
