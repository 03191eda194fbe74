#include "compute/core/src/error/src/compute_error.hpp"

#include <fmt/format.h>

namespace zem {

std::string display(const ComputeError& error) {
  using enum ComputeError::Kind;
  switch (error.kind) {
    case Parse: return fmt::format("Parse error: {}", error.text);
    case Eval: return fmt::format("Evaluation error: {}", error.text);
    case Cycle: return fmt::format("Cycle detected involving {} cells", error.count);
    case DocNotFound: return fmt::format("Document not found: {}", error.text);
    case SheetNotFound: return fmt::format("Sheet not found: {}", error.text);
    case CellNotFound: return fmt::format("Cell not found: {}", error.text);
    case UuidParse: return fmt::format("UUID parse error: {}", error.text);
    case Deserialize: return fmt::format("Deserialization error: {}", error.text);
    case InternalPanic: return fmt::format("Internal panic: {}", error.text);
    case OperationLimit: return "Operation limit exceeded";
    case DepthLimit: return "Depth limit exceeded";
    case DeadlineExceeded: return "Deadline exceeded";
    case ExportError: return fmt::format("Export error: {}", error.text);
    case InvalidInput: return fmt::format("Invalid input: {}", error.text);
  }
  return {};
}

std::string display(const DocSyncError& error) {
  using enum DocSyncError::Kind;
  switch (error.kind) {
    case DecodeStateVector: return fmt::format("Failed to decode state vector: {}", error.message);
    case DecodeUpdate: return fmt::format("Failed to decode update: {}", error.message);
    case EncodeDiff: return fmt::format("Failed to encode diff: {}", error.message);
    case ApplyUpdate: return fmt::format("Failed to apply update: {}", error.message);
  }
  return {};
}

}  // namespace zem
