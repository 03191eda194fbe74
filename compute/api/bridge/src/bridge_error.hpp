#pragma once

#include <string>
#include <variant>

#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "platform/base/src/thread.hpp"

namespace zem {

// The error of the request bridge: validation failures that engine-side
// requests report directly, the loss of the engine thread, a refused thread
// start, and a wrapped engine error.
struct BridgeError {
  struct SheetNotFound {
    std::string id;
  };
  struct InvalidAddress {
    std::string address;
    std::string reason;
  };
  struct InvalidRange {
    std::string range;
    std::string reason;
  };
  struct InvalidOperation {
    std::string text;
  };
  struct CellError {
    value::CellErrorKind kind;
  };
  struct EngineShutdown {};
  struct ThreadSpawn {
    SystemError error;
  };
  struct Compute {
    ComputeError error;
  };

  std::variant<SheetNotFound, InvalidAddress, InvalidRange, InvalidOperation, CellError, EngineShutdown, ThreadSpawn,
               Compute>
      value;
};

std::string display(const BridgeError& error);

// A bridge error travels to the host as the engine's Eval error around its text.
ComputeError to_compute_error(const BridgeError& error);

// What a request of the change family may reply instead of its result.
using RequestError = std::variant<ComputeError, BridgeError>;

// The text a change-family failure raises with.
std::string change_failure_text(const RequestError& error);

}  // namespace zem
