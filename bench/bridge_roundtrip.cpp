// One request to the engine thread and its reply, without Python.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>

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

// A call to an engine that has gone to sleep: both sides block and are woken.
void BM_EngineRoundTripAfterIdle(benchmark::State& bench) {
  auto requests = zem::spawn_engine_thread(CountingState{});
  for (auto _ : bench) {
    bench.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    bench.ResumeTiming();
    auto reply = zem::call_engine(*requests, [](CountingState& state) { return ++state.calls; });
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_EngineRoundTripAfterIdle);

}  // namespace
