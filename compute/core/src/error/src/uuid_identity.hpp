#pragma once

#include <expected>
#include <string_view>

#include "compute/core/src/error/src/compute_error.hpp"

namespace zem {

// A UUID text in any standard layout as its 128-bit value; UuidParse with the
// UUID reader's message otherwise.
std::expected<unsigned __int128, ComputeError> uuid_identity(std::string_view text);

}  // namespace zem
