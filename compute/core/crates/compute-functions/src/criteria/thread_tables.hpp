#pragma once

// Per-thread cache tables. Each thread owns its tables and takes no lock. A
// process-wide generation lets a recalculation pass retire the entries of
// every thread at once (pool threads included): a table behind the current
// generation empties itself before its next use.

#include <atomic>
#include <cstdint>

namespace zem::fn {

std::uint64_t cache_generation();
// Called at the start of a pass; entries made before it are never answered again.
void advance_cache_generation();

// `Table` is a distinct type per cache, with `clear()` keeping its storage.
template <class Table>
Table& thread_table() {
  thread_local Table table;
  thread_local std::uint64_t seen = 0;
  const std::uint64_t now = cache_generation();
  if (seen != now) {
    table.clear();
    seen = now;
  }
  return table;
}

}  // namespace zem::fn
