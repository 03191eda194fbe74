// Reads a workbook snapshot as JSON on standard input, builds an engine from
// it and writes the engine's shared document, encoded as one update, on
// standard output in hexadecimal. Exits with 1 and the error on failure.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "domain-types/src/workbook_snapshot_json.hpp"
#include "platform/json/src/json_io.hpp"

int main() {
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  auto snapshot = zem::json::from_json_str<zem::domain::WorkbookSnapshot>(text);
  if (!snapshot) {
    std::cerr << "unreadable snapshot\n";
    return 1;
  }
  auto built = zem::core::store::build_engine_from_snapshot(std::move(*snapshot));
  if (!built) {
    std::cerr << zem::display(built.error()) << '\n';
    return 1;
  }
  for (const std::uint8_t byte : built->state.document.doc->read().encode_state()) std::printf("%02x", byte);
  return 0;
}
