#include "compute/api/bridge/src/bridge_error.hpp"

#include <fmt/format.h>

namespace zem {

namespace {

struct BridgeText {
  std::string operator()(const BridgeError::SheetNotFound& e) const { return fmt::format("sheet not found: {}", e.id); }
  std::string operator()(const BridgeError::InvalidAddress& e) const {
    return fmt::format("invalid address: {} \u2014 {}", e.address, e.reason);
  }
  std::string operator()(const BridgeError::InvalidRange& e) const {
    return fmt::format("invalid range: {} \u2014 {}", e.range, e.reason);
  }
  std::string operator()(const BridgeError::InvalidOperation& e) const {
    return fmt::format("invalid operation: {}", e.text);
  }
  // The kind's variant name, not its "#" literal.
  std::string operator()(const BridgeError::CellError& e) const {
    return fmt::format("cell error: {}", value::error_kind_name(e.kind));
  }
  std::string operator()(const BridgeError::EngineShutdown&) const { return "engine shut down"; }
  std::string operator()(const BridgeError::ThreadSpawn& e) const {
    return fmt::format("failed to spawn compute-engine thread: {}", describe(e.error));
  }
  std::string operator()(const BridgeError::Compute& e) const { return display(e.error); }
};

}  // namespace

std::string display(const BridgeError& error) { return std::visit(BridgeText{}, error.value); }

ComputeError to_compute_error(const BridgeError& error) {
  return ComputeError{ComputeError::Kind::Eval, display(error)};
}

std::string change_failure_text(const RequestError& error) {
  if (const auto* bridge = std::get_if<BridgeError>(&error)) return display(to_compute_error(*bridge));
  return display(std::get<ComputeError>(error));
}

}  // namespace zem
