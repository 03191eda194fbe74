// Arbitrary text typed into a cell: parsing never fails, and what it gives
// converts to a cell value.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compute/core/src/storage/src/cells/values.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)zem::core::store::to_cell_value(zem::core::store::parse_cell_input(text));
  return 0;
}
