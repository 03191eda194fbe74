// Reading and writing a workbook-snapshot-shaped JSON text of about 10 MB
// through declared records.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

namespace bench {

struct Format {
  std::optional<std::string> font_family;
  std::optional<double> font_size;
  std::optional<bool> bold;
  std::optional<std::string> number_format;
};

struct Cell {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::optional<double> number;
  std::optional<std::string> text;
  std::optional<std::string> formula;
  std::optional<std::uint32_t> style;  // index into the sheet's styles
};

struct Sheet {
  std::string id;
  std::string name;
  std::vector<Format> styles;
  std::vector<Cell> cells;
  std::vector<double> column_widths;
  bool hidden = false;
};

struct Snapshot {
  std::vector<Sheet> sheets;
  bool iterative_calc = false;
  std::uint32_t max_iterations = 100;
  double max_change = 0.001;
};

}  // namespace bench

ZEM_JSON_OBJECT_CODEC(bench::Format);
ZEM_JSON_OBJECT_CODEC(bench::Cell);
ZEM_JSON_OBJECT_CODEC(bench::Sheet);
ZEM_JSON_OBJECT_CODEC(bench::Snapshot);

using namespace bench;

ZEM_JSON_RECORD(Format, "CellFormat",
                field<&Self::font_family>("fontFamily"),
                field<&Self::font_size>("fontSize"),
                field<&Self::bold>("bold"),
                field<&Self::number_format>("numberFormat"));
ZEM_JSON_RECORD(Cell, "CellSnapshot",
                field<&Self::row>("row"),
                field<&Self::col>("col"),
                field<&Self::number>("number"),
                field<&Self::text>("text"),
                field<&Self::formula>("formula"),
                field<&Self::style>("style"));
ZEM_JSON_RECORD(Sheet, "SheetSnapshot",
                field<&Self::id>("id"),
                field<&Self::name>("name"),
                field<&Self::styles>("styles", dflt),
                field<&Self::cells>("cells", dflt),
                field<&Self::column_widths>("columnWidths", dflt),
                field<&Self::hidden>("hidden", dflt, omit_false));
ZEM_JSON_RECORD(Snapshot, "WorkbookSnapshot",
                field<&Self::sheets>("sheets"),
                field<&Self::iterative_calc>("iterativeCalc", dflt),
                field<&Self::max_iterations>("maxIterations", dflt),
                field<&Self::max_change>("maxChange", dflt));

namespace {

// About 10 MB of text: numbers, short and escaped texts, formulas and style
// references into a per-sheet style table.
Snapshot make_snapshot() {
  Snapshot snapshot;
  std::uint64_t state = 12345;
  auto next = [&] { return state = state * 6364136223846793005ull + 1442695040888963407ull, state >> 33; };
  for (int s = 0; s < 8; ++s) {
    Sheet sheet;
    sheet.id = "67e5504410b1426f9247bb680e5fe0c" + std::to_string(s);
    sheet.name = "Sheet " + std::to_string(s + 1);
    for (int c = 0; c < 64; ++c) sheet.column_widths.push_back(8.43 + c * 0.25);
    for (int f = 0; f < 40; ++f) {
      sheet.styles.push_back(Format{f % 2 ? "Calibri" : "Arial", 9.0 + f % 8, f % 3 == 0, f % 5 ? "0.00" : "#,##0"});
    }
    for (std::uint32_t i = 0; i < 24000; ++i) {
      Cell cell;
      cell.row = i / 20;
      cell.col = i % 20;
      switch (next() % 4) {
        case 0: cell.number = double(next() % 100000) / 100; break;
        case 1: cell.number = double(next()); break;
        case 2: cell.text = "Item \"" + std::to_string(next() % 1000) + "\" caf\xc3\xa9"; break;
        default:
          cell.formula = "=SUM(A" + std::to_string(cell.row + 1) + ":T" + std::to_string(cell.row + 1) + ")*1.5";
          cell.number = 0.5;
      }
      if (next() % 3 == 0) cell.style = std::uint32_t(next() % 40);
      sheet.cells.push_back(std::move(cell));
    }
    snapshot.sheets.push_back(std::move(sheet));
  }
  return snapshot;
}

const std::string& snapshot_text() {
  static const std::string text = *zem::json::to_json_text(make_snapshot());
  return text;
}

void ReadSnapshotText(benchmark::State& state) {
  const std::string& text = snapshot_text();
  for (auto _ : state) {
    auto snapshot = zem::json::from_json_str<Snapshot>(text);
    if (!snapshot) state.SkipWithError(snapshot.error().display().c_str());
    benchmark::DoNotOptimize(snapshot);
    // Freeing the records is their owner's cost, not reading's.
    state.PauseTiming();
    snapshot = {};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
  state.counters["text_MB"] = double(text.size()) / 1e6;
}

void WriteSnapshotText(benchmark::State& state) {
  const Snapshot snapshot = *zem::json::from_json_str<Snapshot>(snapshot_text());
  std::string out;
  for (auto _ : state) {
    out.clear();
    if (!zem::json::append_json(out, snapshot)) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * out.size()));
}

void ParseSnapshotValueTree(benchmark::State& state) {
  const std::string& text = snapshot_text();
  for (auto _ : state) {
    auto tree = zem::json::parse_json_value(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(ReadSnapshotText)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSnapshotText)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseSnapshotValueTree)->Unit(benchmark::kMillisecond);

namespace {
void SkipSnapshotText(benchmark::State& state) {
  const std::string& text = snapshot_text();
  for (auto _ : state) {
    zem::json::TextIn in(text);
    if (!in.skip_value()) state.SkipWithError("skip failed");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
}  // namespace
BENCHMARK(SkipSnapshotText)->Unit(benchmark::kMillisecond);
