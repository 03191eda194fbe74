#include "compute/api/bridge/src/bridge_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace zem {
namespace {

TEST(BridgeErrorText, EachVariantHasItsFixedText) {
  struct Case {
    BridgeError error;
    const char* text;
  } cases[] = {
      {{BridgeError::SheetNotFound{"S"}}, "sheet not found: S"},
      {{BridgeError::InvalidAddress{"A0", "row 0"}}, "invalid address: A0 \u2014 row 0"},
      {{BridgeError::InvalidRange{"A1:B2", ""}}, "invalid range: A1:B2 \u2014 "},
      {{BridgeError::InvalidOperation{"no"}}, "invalid operation: no"},
      {{BridgeError::CellError{value::CellErrorKind::Div0}}, "cell error: Div0"},
      {{BridgeError::CellError{value::CellErrorKind::Circ}}, "cell error: Circ"},
      {{BridgeError::EngineShutdown{}}, "engine shut down"},
      {{BridgeError::ThreadSpawn{SystemError{EAGAIN}}},
       "failed to spawn compute-engine thread: Resource temporarily unavailable (os error 11)"},
      {{BridgeError::Compute{{ComputeError::Kind::SheetNotFound, "S"}}}, "Sheet not found: S"},
  };
  for (const auto& c : cases) EXPECT_EQ(display(c.error), c.text);
}

TEST(ChangeFailureText, EngineErrorsKeepTheirTextAndBridgeErrorsAreWrapped) {
  ComputeError sheet_missing{ComputeError::Kind::SheetNotFound, "S"};
  EXPECT_EQ(change_failure_text(sheet_missing), "Sheet not found: S");
  EXPECT_EQ(change_failure_text(BridgeError{BridgeError::Compute{sheet_missing}}), "Evaluation error: Sheet not found: S");
  EXPECT_EQ(change_failure_text(BridgeError{BridgeError::EngineShutdown{}}), "Evaluation error: engine shut down");
}

}  // namespace
}  // namespace zem
