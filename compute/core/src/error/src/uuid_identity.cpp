#include "compute/core/src/error/src/uuid_identity.hpp"

#include "platform/base/src/uuid_text.hpp"

namespace zem {

std::expected<unsigned __int128, ComputeError> uuid_identity(std::string_view text) {
  auto bytes = uuid::parse(text);
  if (!bytes) return std::unexpected(ComputeError{ComputeError::Kind::UuidParse, std::move(bytes.error())});
  return uuid::to_u128(*bytes);
}

}  // namespace zem
