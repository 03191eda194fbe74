#pragma once

#include <string>
#include <string_view>

namespace zem::core::mirror {

// The key a sheet name is indexed under: canonical composition, then full
// lower-case mapping. Memoised per thread.
std::string sheet_name_key(std::string_view name);

// Empties the calling thread's memo of sheet-name keys; every recalculation
// pass starts with it.
void clear_mirror_thread_cache();

}  // namespace zem::core::mirror
