#pragma once

// The document exchanged with other replicas: state vectors and updates in
// the Yjs update encoding, version 1.

#include <cstdint>
#include <expected>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;

// Inputs are refused on their length alone, before any decoding.
inline constexpr std::size_t max_state_vector_bytes = std::size_t{1} << 20;

std::vector<std::uint8_t> encode_state_vector(EngineState& state);
// What a replica with that state vector lacks.
std::expected<std::vector<std::uint8_t>, ComputeError> encode_diff(EngineState& state,
                                                                    std::vector<std::uint8_t> remote_state_vector);
// The whole document as one update, as an empty replica would ask for it.
std::vector<std::uint8_t> full_state(EngineState& state);

}  // namespace zem::requests
