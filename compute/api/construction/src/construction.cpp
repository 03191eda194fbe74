#include "compute/api/construction/src/construction.hpp"

#include <utility>

#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "domain-types/src/recalc_result_json.hpp"

namespace zem {

std::expected<EngineHandle<EngineState>, RequestError> construct_from_snapshot(domain::WorkbookSnapshot snapshot) {
  auto built = core::store::build_engine_from_snapshot(std::move(snapshot));
  if (!built) return std::unexpected(std::move(built.error()));
  std::string lifecycle_result = domain::serialize_recalc_result(built->first_recalc);
  auto handle = start_engine(std::move(built->state), std::move(lifecycle_result));
  if (!handle) return std::unexpected(std::move(handle.error()));
  return std::move(*handle);
}

std::expected<EngineHandle<EngineState>, RequestError> construct_from_doc_state(std::vector<std::uint8_t>) {
  // Decoding a document state and building an engine from what it holds
  // waits for the document's reader of workbook snapshots.
  return std::unexpected(ComputeError{
      ComputeError::Kind::Eval,
      "ComputeEngine.init_from_doc_state(state) is not available yet: building an engine from a document state is "
      "not built"});
}

}  // namespace zem
