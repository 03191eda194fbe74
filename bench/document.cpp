// A workbook snapshot of 1,000,000 cells (one sheet, 1,000 x 1,000: numbers,
// texts, booleans, and every tenth cell a formula with its identity form)
// written into a new document, and read back cell by cell. Reports cells per
// second, the document's memory per cell and the size of its encoded state.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/storage.hpp"

namespace {

using namespace zem;
using value::CellValue;

constexpr std::uint32_t kSide = 1000;
constexpr std::size_t kCells = std::size_t(kSide) * kSide;

cell::CellId cell_id(std::uint32_t row, std::uint32_t col) { return cell::CellId(0x5eed, (std::uint64_t(row) << 32) | col); }

const std::vector<domain::SheetSnapshot>& snapshot() {
  static const std::vector<domain::SheetSnapshot> sheets = [] {
    domain::SheetSnapshot sheet{std::string(doc::id_hex(0xabc).view()), "Data", kSide, kSide, {}};
    sheet.cells.reserve(kCells);
    for (std::uint32_t row = 0; row < kSide; ++row) {
      for (std::uint32_t col = 0; col < kSide; ++col) {
        domain::CellData& cell = sheet.cells.emplace_back();
        cell.cellId = std::string(doc::id_hex(cell_id(row, col).value).view());
        cell.row = row;
        cell.col = col;
        const std::uint32_t kind = (row + col) % 10;
        if (kind == 0 && row > 0) {
          cell.value = CellValue::number(row);
          cell.formula = "A1+1";
          cell.identityFormula = parser::IdentityFormula{"{0}+1", {parser::identity_ref::Cell{cell_id(row - 1, col)}}};
        } else if (kind < 5) {
          cell.value = CellValue::number(row * 1.5 + col);
        } else if (kind < 8) {
          cell.value = CellValue::text(fmt::format("text {}", col));
        } else {
          cell.value = CellValue::boolean(kind == 8);
        }
      }
    }
    return std::vector<domain::SheetSnapshot>{std::move(sheet)};
  }();
  return sheets;
}

// Bytes allocated, in the heap and in blocks mapped on their own.
std::size_t heap_in_use() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

doc::DocHandles written() {
  doc::DocHandles handles = doc::create_doc_schema();
  if (!core::store::write_snapshot_to_doc(handles, snapshot())) std::abort();
  return handles;
}

void WriteSnapshot(benchmark::State& state) {
  snapshot();
  std::size_t state_bytes = 0;
  std::size_t document_bytes = 0;
  for (auto _ : state) {
    const std::size_t before = heap_in_use();
    doc::DocHandles handles = written();
    state.PauseTiming();
    document_bytes = heap_in_use() - before;
    state_bytes = handles.doc->read().encode_state().size();
    handles = {};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
  state.counters["state_MB"] = double(state_bytes) / 1e6;
  state.counters["bytes_per_cell"] = double(document_bytes) / kCells;
}
BENCHMARK(WriteSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadBack(benchmark::State& state) {
  const doc::DocHandles handles = written();
  const cell::SheetId sheet(0xabc);
  for (auto _ : state) {
    std::size_t numbers = 0;
    for (std::uint32_t row = 0; row < kSide; ++row)
      for (std::uint32_t col = 0; col < kSide; ++col) {
        auto entry = core::store::read_cell_entry(*handles.doc, handles.roots, sheet, cell_id(row, col));
        numbers += entry && entry->value.as_number();
      }
    benchmark::DoNotOptimize(numbers);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(ReadBack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
