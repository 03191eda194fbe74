#include "compute/api/requests/src/sync.hpp"

#include <fmt/format.h>

namespace zem::requests {

std::vector<std::uint8_t> encode_state_vector(EngineState& state) {
  return state.document.doc->read().encode_state_vector();
}

std::expected<std::vector<std::uint8_t>, ComputeError> encode_diff(EngineState& state,
                                                                    std::vector<std::uint8_t> remote_state_vector) {
  auto failed = [](std::string detail) {
    const DocSyncError error{DocSyncError::Kind::DecodeStateVector, std::move(detail)};
    return std::unexpected(ComputeError{ComputeError::Kind::Eval, "sync encode_diff failed: " + display(error)});
  };
  if (remote_state_vector.size() > max_state_vector_bytes)
    return failed(fmt::format("state vector too large: {} bytes (max {})", remote_state_vector.size(),
                              max_state_vector_bytes));
  auto remote = ydoc::decode_state_vector(remote_state_vector);
  if (!remote) return failed(std::move(remote.error()));
  return state.document.doc->read().encode_diff(*remote);
}

std::vector<std::uint8_t> full_state(EngineState& state) { return state.document.doc->read().encode_state(); }

}  // namespace zem::requests
