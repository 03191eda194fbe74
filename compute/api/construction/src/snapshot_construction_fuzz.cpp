// Any text given as the constructor's snapshot: it reads or is refused, and
// what reads builds an engine state or is refused, never more.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "domain-types/src/workbook_snapshot_json.hpp"
#include "platform/json/src/json_io.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto snapshot = zem::json::from_json_str<zem::domain::WorkbookSnapshot>(text);
  if (snapshot) (void)zem::core::store::build_engine_from_snapshot(std::move(*snapshot));
  return 0;
}
