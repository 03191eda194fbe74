// Layout index figures: an offset lookup and a size change on axes from a
// thousand to a whole sheet's rows, to show both grow with log2 of the count.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "compute/core/crates/compute-layout-index/src/fenwick.hpp"

namespace {

using zem::layout::LayoutIndex;

LayoutIndex scattered(std::uint64_t n) {
  LayoutIndex index(n, 20);
  for (std::uint64_t i = 3; i < n; i += 97) index.set_size(i, 31);
  for (std::uint64_t i = 5; i < n; i += 1009) index.hide_index(i);
  return index;
}

void BM_PositionOf(benchmark::State& state) {
  const auto n = std::uint64_t(state.range(0));
  const LayoutIndex index = scattered(n);
  std::uint64_t i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.position_of(i));
    i = (i * 48271) % n;
  }
}
BENCHMARK(BM_PositionOf)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

void BM_SetSize(benchmark::State& state) {
  const auto n = std::uint64_t(state.range(0));
  LayoutIndex index = scattered(n);
  std::uint64_t i = 1;
  double size = 10;
  for (auto _ : state) {
    index.set_size(i, size);
    i = (i * 48271) % n;
    size = size == 10 ? 40 : 10;
  }
}
BENCHMARK(BM_SetSize)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

// A viewport's fifty row offsets somewhere in a whole sheet.
void BM_ViewportOffsets(benchmark::State& state) {
  const LayoutIndex index = scattered(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(index.positions_in_range(500'000, 500'050));
}
BENCHMARK(BM_ViewportOffsets);

}  // namespace
