// The shared document on a sheet-sized workload: 100,000 cell maps written in
// one transaction, encoded, applied, diffed, and 1,000 single-cell edits
// applied to a replica. The Yjs/* rows run the same workload on the Yjs package
// (bench/ydoc_yjs.js under node) and report its best time.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "platform/ydoc/src/doc.hpp"

namespace {

using namespace zem::ydoc;

constexpr uint32_t kCells = 100000;
constexpr uint32_t kEdits = 1000;

std::string cell_key(uint32_t i) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x:%08x%08x%08x%08x", 0x5a17, 1, 2, 3, i * 2654435761u, i, ~i, i ^ 0xabcdefu);
  return buf;
}

// Bytes allocated, in the heap and in blocks mapped on their own.
size_t heap_in_use() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

const std::vector<std::string>& keys() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < kCells; ++i) out.push_back(cell_key(i));
    return out;
  }();
  return all;
}

std::unique_ptr<Doc> build() {
  auto doc = std::make_unique<Doc>(1);
  auto txn = doc->write();
  MapRef cells = txn.root_map("cells");
  for (uint32_t i = 0; i < kCells; ++i) {
    MapRef cell = txn.insert_map(cells, keys()[i]);
    txn.set(cell, "v", i * 1.5);
    if (i % 3 == 0) txn.set(cell, "t", "text " + std::to_string(i));
  }
  return doc;
}

const std::vector<uint8_t>& full_state() {
  static const std::vector<uint8_t> state = build()->read().encode_state();
  return state;
}

void Write(benchmark::State& state) {
  keys();
  size_t before = heap_in_use();
  std::unique_ptr<Doc> kept;
  for (auto _ : state) {
    state.PauseTiming();
    kept.reset();
    before = heap_in_use();
    state.ResumeTiming();
    kept = build();
  }
  state.counters["bytes_per_cell"] = double(heap_in_use() - before) / kCells;
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

void Encode(benchmark::State& state) {
  auto doc = build();
  for (auto _ : state) benchmark::DoNotOptimize(doc->read().encode_state());
}
BENCHMARK(Encode)->Unit(benchmark::kMillisecond);

// Times applying the state to fresh documents; their teardown is not timed.
void time_applying(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    auto fresh = std::make_unique<Doc>();
    (void)fresh->write().apply(*decode_update(bytes));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}

void Apply(benchmark::State& state) { time_applying(state, full_state()); }
BENCHMARK(Apply)->Unit(benchmark::kMillisecond);

void Diff(benchmark::State& state) {
  auto doc = build();
  StateVector half{{1, doc->read().state_vector().at(1) / 2}};
  for (auto _ : state) benchmark::DoNotOptimize(doc->read().encode_diff(half));
}
BENCHMARK(Diff)->Unit(benchmark::kMillisecond);

void Edits(benchmark::State& state) {
  auto doc = build();
  std::vector<std::vector<uint8_t>> updates;
  MapRef cells = doc->root_map("cells");
  for (uint32_t e = 0; e < kEdits; ++e) {
    auto sv = doc->read().state_vector();
    doc->write().insert_map(cells, keys()[e * 97 % kCells], {{"v", double(e)}});
    updates.push_back(doc->read().encode_diff(sv));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto replica = std::make_unique<Doc>();
    (void)replica->write().apply(*decode_update(full_state()));
    state.ResumeTiming();
    for (const auto& u : updates) (void)replica->write().apply(*decode_update(u));
    state.PauseTiming();
    replica.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Edits)->Unit(benchmark::kMillisecond);

// `count` cell maps of one number each, as a sheet of numbers is written.
std::unique_ptr<Doc> build_numbers(uint32_t count) {
  auto doc = std::make_unique<Doc>(1);
  auto txn = doc->write();
  MapRef cells = txn.root_map("cells");
  txn.reserve(cells, count);
  for (uint32_t i = 0; i < count; ++i) txn.insert_map(cells, cell_key(i), {{"v", i * 0.5}});
  return doc;
}

// A whole encoded state applied to a fresh document: the time per cell must
// not grow with the document.
void ApplyState(benchmark::State& state) {
  const auto count = uint32_t(state.range(0));
  time_applying(state, build_numbers(count)->read().encode_state());
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(ApplyState)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The diff for a replica that lacks only one cell edit, on a large document:
// it must cost what the replica lacks, not what the document holds.
void DiffAfterOneEdit(benchmark::State& state) {
  const auto count = uint32_t(state.range(0));
  auto doc = build_numbers(count);
  const StateVector replica = doc->read().state_vector();
  {
    auto txn = doc->write();
    auto cell = txn.get(txn.root_map("cells"), cell_key(count / 2)).map();
    txn.set(*cell, "v", -1.0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(doc->read().encode_diff(replica));
}
BENCHMARK(DiffAfterOneEdit)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Values appended to a list one at a time in one transaction, as a workbook's
// sheet order is written: the time per append must not grow with the list.
void AppendOneByOne(benchmark::State& state) {
  const auto count = uint32_t(state.range(0));
  for (auto _ : state) {
    Doc doc;
    auto txn = doc.write();
    ArrayRef list = txn.insert_array(txn.root_map("m"), "order");
    for (uint32_t i = 0; i < count; ++i) txn.insert(list, txn.length(list), {std::to_string(i)});
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(AppendOneByOne)->Arg(16'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

// The same, one transaction per append, so that finished items merge between them.
void AppendInOwnTransactions(benchmark::State& state) {
  const auto count = uint32_t(state.range(0));
  for (auto _ : state) {
    Doc doc;
    ArrayRef list;
    {
      auto txn = doc.write();
      list = txn.insert_array(txn.root_map("m"), "order");
    }
    for (uint32_t i = 0; i < count; ++i) {
      auto txn = doc.write();
      txn.insert(list, txn.length(list), {std::to_string(i)});
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(AppendInOwnTransactions)->Arg(8'000)->Arg(16'000)->Unit(benchmark::kMillisecond);

// Runs the Yjs script once and reports its figures as manual times.
const std::map<std::string, double>& yjs_figures() {
  static const std::map<std::string, double> figures = [] {
    std::map<std::string, double> out;
    std::string command = "NODE_PATH='" ZEM_NODE_MODULES "' node --expose-gc " ZEM_SOURCE_DIR "/bench/ydoc_yjs.js";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> line;
    while (std::fgets(line.data(), line.size(), pipe)) {
      char name[64];
      double value;
      if (std::sscanf(line.data(), "%63s %lf", name, &value) == 2) out[name] = value;
    }
    pclose(pipe);
    return out;
  }();
  return figures;
}

void Yjs(benchmark::State& state, const char* name) {
  auto found = yjs_figures().find(name);
  if (found == yjs_figures().end()) {
    state.SkipWithError("the Yjs script did not run");
    return;
  }
  for (auto _ : state) state.SetIterationTime(found->second / 1000.0);
  state.counters["bytes_per_cell"] = yjs_figures().at("bytes_per_cell");
}
BENCHMARK_CAPTURE(Yjs, Write, "write")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Yjs, Encode, "encode")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Yjs, Apply, "apply")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Yjs, Diff, "diff")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Yjs, Edits, "edits")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
