// Arbitrary bytes as an update: decoding and applying must fail cleanly or
// succeed, and what a document then encodes must decode again.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/src/fatal_fault.hpp"
#include "platform/ydoc/src/doc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zem::ydoc;
  std::span<const uint8_t> bytes(data, size);
  (void)decode_state_vector(bytes);
  auto update = decode_update(bytes);
  if (!update) return 0;
  Doc doc(1);
  {
    auto txn = doc.write();
    (void)txn.apply(std::move(*update));
  }
  auto state = doc.read().encode_state();
  if (!decode_update(state)) zem::fatal("a document's own state does not decode");
  Doc copy(2);
  (void)copy.write().apply(std::move(*decode_update(state)));
  return 0;
}
