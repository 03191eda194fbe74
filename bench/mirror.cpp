// Loading a 1,000,000-cell workbook (10 sheets of 10,000 rows x 10 columns of
// numbers) into the mirror, and reading every cell back by position and by
// identity, and summing every column run by run. Reports cells per second and
// the heap bytes the mirror keeps per cell. Also loads sparse sheets (cells at the grid's far rows) for the
// peak memory they cost: run one alone under /usr/bin/time -v.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <vector>

#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace {

using namespace zem;
using namespace zem::core::mirror;

constexpr std::uint32_t kSheets = 10;
constexpr std::uint32_t kRows = 10'000;
constexpr std::uint32_t kCols = 10;
constexpr std::size_t kCells = std::size_t(kSheets) * kRows * kCols;

cell::u128 sheet_value(std::uint32_t s) { return (cell::u128(0x5eed) << 64) | s; }
cell::u128 cell_value(std::uint32_t s, std::uint32_t r, std::uint32_t c) {
  // Spread like random version-4 identities: a multiplicative scramble of the place.
  std::uint64_t place = (std::uint64_t(s) << 40) | (std::uint64_t(r) << 8) | c;
  return (cell::u128(place * 0x9E3779B97F4A7C15ull) << 64) | (place * 0xD6E8FEB86659FD93ull + 1);
}

domain::WorkbookSnapshot make_snapshot() {
  domain::WorkbookSnapshot snapshot;
  for (std::uint32_t s = 0; s < kSheets; ++s) {
    domain::SheetSnapshot sheet{uuid::to_hex(uuid::from_u128(sheet_value(s))), fmt::format("Sheet{}", s + 1), kRows, kCols, {}};
    sheet.cells.reserve(std::size_t(kRows) * kCols);
    for (std::uint32_t r = 0; r < kRows; ++r) {
      for (std::uint32_t c = 0; c < kCols; ++c) {
        domain::CellData cell;
        cell.cellId = uuid::to_hex(uuid::from_u128(cell_value(s, r, c)));
        cell.row = r;
        cell.col = c;
        cell.value = value::CellValue::number(r * 0.5 + c);
        sheet.cells.push_back(std::move(cell));
      }
    }
    snapshot.sheets.push_back(std::move(sheet));
  }
  return snapshot;
}

// The snapshot's cells with their identities already read, in sheet order.
std::vector<CellId> make_ids() {
  std::vector<CellId> ids;
  ids.reserve(kCells);
  for (std::uint32_t s = 0; s < kSheets; ++s) {
    for (std::uint32_t r = 0; r < kRows; ++r) {
      for (std::uint32_t c = 0; c < kCols; ++c) ids.push_back(CellId(cell_value(s, r, c)));
    }
  }
  return ids;
}

std::size_t heap_in_use() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks and mapped large ones
}

// Through the snapshot records: UUID text parsing included; sheets are built
// on the worker pool, so the rate is measured in wall-clock time.
void BM_BuildFromSnapshot(benchmark::State& state) {
  const domain::WorkbookSnapshot source = make_snapshot();
  double bytes_per_cell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::size_t before = heap_in_use();
    domain::WorkbookSnapshot snapshot = source;
    state.ResumeTiming();
    auto mirror = build_doc_mirror(std::move(snapshot));
    state.PauseTiming();
    benchmark::DoNotOptimize(mirror);
    // The snapshot's cell lists are gone with the build; what stays is the mirror.
    bytes_per_cell = double(heap_in_use() - before) / double(kCells);
    mirror = DocMirror{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
  state.counters["bytes_per_cell"] = bytes_per_cell;
}
BENCHMARK(BM_BuildFromSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same loading path from identities already read, one sheet after
// another on the calling thread.
void BM_LoadParsedSheets(benchmark::State& state) {
  const domain::WorkbookSnapshot source = make_snapshot();
  const std::vector<CellId> ids = make_ids();
  double bytes_per_cell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::size_t before = heap_in_use();
    std::vector<domain::SheetSnapshot> sheets = source.sheets;
    DocMirror mirror;
    state.ResumeTiming();
    mirror.reserve_cells(kCells);
    mirror.begin_bulk_load();
    for (std::uint32_t s = 0; s < kSheets; ++s) {
      const CellId* first = ids.data() + std::size_t(s) * kRows * kCols;
      SheetHeader header{SheetId(sheet_value(s)), sheets[s].name, kRows, kCols};
      benchmark::DoNotOptimize(load_sheet(mirror, std::move(header), std::move(sheets[s].cells),
                                          [&](std::size_t i, const domain::CellData&) -> std::expected<CellId, ComputeError> {
                                            return first[i];
                                          }));
    }
    mirror.finish_bulk_load();
    state.PauseTiming();
    sheets.clear();
    sheets.shrink_to_fit();
    bytes_per_cell = double(heap_in_use() - before) / double(kCells);
    mirror = DocMirror{};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
  state.counters["bytes_per_cell"] = bytes_per_cell;
}
BENCHMARK(BM_LoadParsedSheets)->Unit(benchmark::kMillisecond);

// One cell at the grid's last row in each of `columns` columns of one sheet.
domain::WorkbookSnapshot far_row_snapshot(std::uint32_t columns) {
  domain::WorkbookSnapshot snapshot;
  domain::SheetSnapshot sheet{uuid::to_hex(uuid::from_u128(sheet_value(0))), "Sheet1", 1'048'576, columns, {}};
  for (std::uint32_t c = 0; c < columns; ++c) {
    domain::CellData cell;
    cell.cellId = uuid::to_hex(uuid::from_u128(cell_value(0, 1'048'575, c)));
    cell.row = 1'048'575;
    cell.col = c;
    cell.value = value::CellValue::number(c);
    sheet.cells.push_back(std::move(cell));
  }
  snapshot.sheets.push_back(std::move(sheet));
  return snapshot;
}

// `sheets` sheets, each with one cell in its far corner.
domain::WorkbookSnapshot far_corner_snapshot(std::uint32_t sheets) {
  domain::WorkbookSnapshot snapshot;
  for (std::uint32_t s = 0; s < sheets; ++s) {
    domain::SheetSnapshot sheet{uuid::to_hex(uuid::from_u128(sheet_value(s))), fmt::format("Sheet{}", s + 1), 1'048'576,
                                16'384, {}};
    domain::CellData cell;
    cell.cellId = uuid::to_hex(uuid::from_u128(cell_value(s, 1'048'575, 16'383)));
    cell.row = 1'048'575;
    cell.col = 16'383;
    cell.value = value::CellValue::number(s);
    sheet.cells.push_back(std::move(cell));
    snapshot.sheets.push_back(std::move(sheet));
  }
  return snapshot;
}

void build_sparse(benchmark::State& state, const domain::WorkbookSnapshot& source) {
  double bytes_per_cell = 0;
  std::size_t cells = 0;
  for (const auto& sheet : source.sheets) cells += sheet.cells.size();
  for (auto _ : state) {
    state.PauseTiming();
    std::size_t before = heap_in_use();
    domain::WorkbookSnapshot snapshot = source;
    state.ResumeTiming();
    auto mirror = build_doc_mirror(std::move(snapshot));
    state.PauseTiming();
    benchmark::DoNotOptimize(mirror);
    bytes_per_cell = double(heap_in_use() - before) / double(cells);
    mirror = DocMirror{};
    state.ResumeTiming();
  }
  state.counters["bytes_per_cell"] = bytes_per_cell;
}

void BM_BuildFarRowColumns(benchmark::State& state) {
  build_sparse(state, far_row_snapshot(std::uint32_t(state.range(0))));
}
BENCHMARK(BM_BuildFarRowColumns)->Arg(16)->Arg(16'384)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildFarCornerSheets(benchmark::State& state) {
  build_sparse(state, far_corner_snapshot(std::uint32_t(state.range(0))));
}
BENCHMARK(BM_BuildFarCornerSheets)->Arg(10)->Arg(1'000)->Unit(benchmark::kMillisecond)->UseRealTime();

DocMirror& loaded_mirror() {
  static DocMirror mirror = *build_doc_mirror(make_snapshot());
  return mirror;
}

void BM_ReadEveryCellByPosition(benchmark::State& state) {
  const DocMirror& mirror = loaded_mirror();
  for (auto _ : state) {
    double sum = 0;
    for (std::uint32_t s = 0; s < kSheets; ++s) {
      for (std::uint32_t r = 0; r < kRows; ++r) {
        for (std::uint32_t c = 0; c < kCols; ++c) sum += *mirror.value_at(SheetId(sheet_value(s)), r, c).as_number();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(BM_ReadEveryCellByPosition)->Unit(benchmark::kMillisecond);

double sum_numbers(std::span<const CellValue> values) {
  double sum = 0;
  for (const CellValue& v : values) {
    if (const double* x = v.as_number()) sum += *x;
  }
  return sum;
}

// Every column summed as an aggregate reads it: run by run.
void BM_SumEveryColumnByRuns(benchmark::State& state) {
  const DocMirror& mirror = loaded_mirror();
  for (auto _ : state) {
    double sum = 0;
    for (std::uint32_t s = 0; s < kSheets; ++s) {
      for (std::uint32_t c = 0; c < kCols; ++c) {
        for (ColumnRuns runs(mirror.dense_column(SheetId(sheet_value(s)), c), 0, kRows); auto run = runs.next();) {
          sum += sum_numbers(run->span());
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(BM_SumEveryColumnByRuns)->Unit(benchmark::kMillisecond);

// The yardstick for the above: the same values, each column one contiguous list.
void BM_SumEveryColumnContiguous(benchmark::State& state) {
  static const std::vector<std::vector<CellValue>> columns = [] {
    std::vector<std::vector<CellValue>> all;
    for (std::uint32_t s = 0; s < kSheets; ++s) {
      for (std::uint32_t c = 0; c < kCols; ++c) {
        auto& column = all.emplace_back();
        for (std::uint32_t r = 0; r < kRows; ++r) column.push_back(loaded_mirror().value_at(SheetId(sheet_value(s)), r, c));
      }
    }
    return all;
  }();
  for (auto _ : state) {
    double sum = 0;
    for (const auto& column : columns) sum += sum_numbers(column);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(BM_SumEveryColumnContiguous)->Unit(benchmark::kMillisecond);

void BM_ReadEveryCellThroughItsIdentity(benchmark::State& state) {
  const DocMirror& mirror = loaded_mirror();
  const std::vector<CellId> ids = make_ids();
  for (auto _ : state) {
    double sum = 0;
    for (CellId id : ids) sum += *mirror_value_by_cell_id(mirror, id)->as_number();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(BM_ReadEveryCellThroughItsIdentity)->Unit(benchmark::kMillisecond);

void BM_CellIdAtEveryPosition(benchmark::State& state) {
  const DocMirror& mirror = loaded_mirror();
  for (auto _ : state) {
    std::uint64_t acc = 0;
    for (std::uint32_t s = 0; s < kSheets; ++s) {
      for (std::uint32_t r = 0; r < kRows; ++r) {
        for (std::uint32_t c = 0; c < kCols; ++c) acc += mirror.cell_id_at(SheetId(sheet_value(s)), r, c)->low();
      }
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(BM_CellIdAtEveryPosition)->Unit(benchmark::kMillisecond);

}  // namespace
