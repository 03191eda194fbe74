#pragma once

#include <cstddef>
#include <string>

namespace zem {

// The engine's error: every engine operation that can fail returns it.
struct ComputeError {
  enum class Kind {
    Parse,
    Eval,
    Cycle,
    DocNotFound,
    SheetNotFound,
    CellNotFound,
    UuidParse,
    Deserialize,
    InternalPanic,
    OperationLimit,
    DepthLimit,
    DeadlineExceeded,
    ExportError,
    InvalidInput,
  };

  Kind kind;
  // The message or identifier of the variants that carry text.
  std::string text;
  // Parse: the position (never shown); Cycle: the cell count.
  std::size_t count = 0;

  bool operator==(const ComputeError&) const = default;
};

std::string display(const ComputeError& error);

// The error of decoding and applying synchronisation data; its text reaches
// the host only inside the messages of the requests that meet it.
struct DocSyncError {
  enum class Kind { DecodeStateVector, DecodeUpdate, EncodeDiff, ApplyUpdate };

  Kind kind;
  std::string message;

  bool operator==(const DocSyncError&) const = default;
};

std::string display(const DocSyncError& error);

}  // namespace zem
