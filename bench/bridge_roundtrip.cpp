// One request to the engine thread and its reply, without Python.
#include <benchmark/benchmark.h>

#include <optional>

#include "compute/api/bridge/src/engine_call.hpp"
#include "compute/api/bridge/src/engine_thread.hpp"

namespace {

struct CountingState {
  long calls = 0;
};

void BM_EngineRoundTrip(benchmark::State& bench) {
  auto requests = zem::spawn_engine_thread(CountingState{});
  for (auto _ : bench) {
    auto reply = zem::call_engine(*requests, [](CountingState& state) { return ++state.calls; });
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_EngineRoundTrip);

}  // namespace
