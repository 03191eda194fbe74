#include "compute/core/src/error/src/compute_error.hpp"

#include <gtest/gtest.h>

namespace zem {
namespace {

TEST(ComputeErrorText, EachVariantHasItsFixedText) {
  using enum ComputeError::Kind;
  struct Case {
    ComputeError error;
    const char* text;
  } cases[] = {
      {{Parse, "x", 7}, "Parse error: x"},
      {{Eval, "boom"}, "Evaluation error: boom"},
      {{Cycle, "", 3}, "Cycle detected involving 3 cells"},
      {{DocNotFound, "d"}, "Document not found: d"},
      {{SheetNotFound, "S"}, "Sheet not found: S"},
      {{CellNotFound, "c"}, "Cell not found: c"},
      {{UuidParse, "u"}, "UUID parse error: u"},
      {{Deserialize, "j"}, "Deserialization error: j"},
      {{InternalPanic, "p"}, "Internal panic: p"},
      {{OperationLimit}, "Operation limit exceeded"},
      {{DepthLimit}, "Depth limit exceeded"},
      {{DeadlineExceeded}, "Deadline exceeded"},
      {{ExportError, "e"}, "Export error: e"},
      {{InvalidInput, "i"}, "Invalid input: i"},
  };
  for (const auto& c : cases) EXPECT_EQ(display(c.error), c.text);
}

TEST(DocSyncErrorText, EachVariantWrapsTheCodecMessage) {
  using enum DocSyncError::Kind;
  EXPECT_EQ(display(DocSyncError{DecodeStateVector, "m"}), "Failed to decode state vector: m");
  EXPECT_EQ(display(DocSyncError{DecodeUpdate, "m"}), "Failed to decode update: m");
  EXPECT_EQ(display(DocSyncError{EncodeDiff, "m"}), "Failed to encode diff: m");
  EXPECT_EQ(display(DocSyncError{ApplyUpdate, "m"}), "Failed to apply update: m");
}

}  // namespace
}  // namespace zem
