#include "compute/core/crates/compute-functions/src/criteria/thread_tables.hpp"

namespace zem::fn {

namespace {
std::atomic<std::uint64_t> generation{1};
}

std::uint64_t cache_generation() { return generation.load(std::memory_order_acquire); }
void advance_cache_generation() { generation.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace zem::fn
