#include "compute/core/src/storage/src/structure/feature_shift.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/tables.hpp"
#include "compute/core/src/storage/src/features/cf_store.hpp"
#include "compute/core/src/storage/src/features/cf_writing.hpp"
#include "compute/core/src/storage/src/features/grouping_store.hpp"
#include "compute/core/src/storage/src/features/pivot_store.hpp"
#include "compute/core/src/storage/src/features/range_schema_store.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"

namespace zem::core::store {

std::optional<Band> band_of(const domain::StructureChange& change) {
  return std::visit(
      [](const auto& c) -> std::optional<Band> {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, domain::InsertRows>) return Band{true, true, c.at, c.count};
        else if constexpr (std::is_same_v<C, domain::DeleteRows>) return Band{true, false, c.at, c.count};
        else if constexpr (std::is_same_v<C, domain::InsertCols>) return Band{false, true, c.at, c.count};
        else if constexpr (std::is_same_v<C, domain::DeleteCols>) return Band{false, false, c.at, c.count};
        else return std::nullopt;
      },
      change);
}

namespace {

using domain::SheetRange;

// Positions past the last representable line stay at it rather than wrap to the top.
std::uint32_t pushed(std::uint32_t index, std::uint32_t count) {
  return std::uint32_t(std::min<std::uint64_t>(std::uint64_t(index) + count, std::numeric_limits<std::uint32_t>::max()));
}

SheetRange ordered(SheetRange r) {
  if (r.startRow > r.endRow) std::swap(r.startRow, r.endRow);
  if (r.startCol > r.endCol) std::swap(r.startCol, r.endCol);
  return r;
}

// A one-axis span as a rectangle whose other axis is 0..0.
SheetRange span_rect(std::uint32_t start, std::uint32_t end, bool rows) {
  return rows ? SheetRange{start, 0, end, 0} : SheetRange{0, start, 0, end};
}
std::pair<std::uint32_t, std::uint32_t> rect_span(const SheetRange& r, bool rows) {
  return rows ? std::pair{r.startRow, r.endRow} : std::pair{r.startCol, r.endCol};
}

std::string sheet_hex_text(cell::SheetId sheet) { return std::string(doc::id_hex(sheet.value).view()); }

// "row:col" in decimal, a leading "+" allowed on each.
std::optional<std::pair<std::uint32_t, std::uint32_t>> positional_key(std::string_view text) {
  auto number = [](std::string_view part) -> std::optional<std::uint32_t> {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
  };
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto row = number(text.substr(0, colon));
  auto col = number(text.substr(colon + 1));
  if (!row || !col) return std::nullopt;
  return std::pair{*row, *col};
}

std::string key_text(std::uint32_t row, std::uint32_t col) {
  return std::to_string(row) + ":" + std::to_string(col);
}

void shift_conditional_formats(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change) {
  ydoc::Doc& doc = *state.document.doc;
  for (const domain::ConditionalFormat& format : read_conditional_formats(doc, state.document.roots.sheets, sheet)) {
    if (format.ranges.empty()) continue;
    std::vector<SheetRange> moved;
    for (const SheetRange& range : format.ranges)
      if (auto r = shift_rect(range, change)) moved.push_back(*r);
    if (moved == format.ranges) continue;
    update_cf_ranges(doc, state.document.roots.sheets, format.id, sheet, moved);
  }
}

void shift_tables(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change) {
  const std::string hex = sheet_hex_text(sheet);
  std::vector<mirror::TableRecord> on_sheet;
  for (const mirror::TableRecord& table : state.mirror.tables)
    if (table.sheetId == hex) on_sheet.push_back(table);
  for (mirror::TableRecord& table : on_sheet) {
    const SheetRange range{table.range.startRow, table.range.startCol, table.range.endRow, table.range.endCol};
    std::optional<SheetRange> moved = shift_rect(range, change);
    if (!moved) {
      mirror::mirror_remove_table(state.mirror, table.name);
    } else if (*moved != range) {
      table.range = {moved->startRow, moved->startCol, moved->endRow, moved->endCol};
      mirror::mirror_upsert_table(state.mirror, std::move(table));
    }
  }
}

void shift_range_schemas(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  for (domain::RangeSchema& schema : read_range_schemas(doc, sheets, sheet)) {
    if (schema.ranges.empty()) continue;
    bool changed = false;
    std::vector<domain::IdentityRangeSchemaRef> moved;
    for (const domain::IdentityRangeSchemaRef& ref : schema.ranges) {
      auto start = positional_key(ref.startId);
      auto end = positional_key(ref.endId);
      if (!start || !end) {
        moved.push_back(ref);
        continue;
      }
      const SheetRange rect{std::min(start->first, end->first), std::min(start->second, end->second),
                            std::max(start->first, end->first), std::max(start->second, end->second)};
      std::optional<SheetRange> r = shift_rect(rect, change);
      if (!r) {
        changed = true;
        continue;
      }
      domain::IdentityRangeSchemaRef next{key_text(r->startRow, r->startCol), key_text(r->endRow, r->endCol),
                                          std::nullopt};
      changed = changed || next.startId != ref.startId || next.endId != ref.endId;
      moved.push_back(std::move(next));
    }
    if (!changed) continue;
    if (moved.empty()) {
      delete_range_schema(doc, sheets, sheet, schema.id);
    } else {
      schema.ranges = std::move(moved);
      (void)write_range_schema(doc, sheets, sheet, schema);
    }
  }
}

void shift_groups(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change, bool rows) {
  ydoc::Doc& doc = *state.document.doc;
  domain::SheetGroupingConfig grouping = read_grouping(doc, state.document.roots.sheets, sheet);
  std::vector<domain::OutlineGroup>& groups = rows ? grouping.rowGroups : grouping.columnGroups;
  if (groups.empty()) return;
  std::vector<domain::OutlineGroup> moved;
  bool same = true;
  for (const domain::OutlineGroup& group : groups) {
    const SheetRange span = span_rect(std::min(group.start, group.end), std::max(group.start, group.end), rows);
    std::optional<SheetRange> r = shift_rect(span, change);
    if (!r) continue;
    domain::OutlineGroup next = group;
    std::tie(next.start, next.end) = rect_span(*r, rows);
    same = same && next.start == group.start && next.end == group.end;
    moved.push_back(std::move(next));
  }
  if (same && moved.size() == groups.size()) return;
  groups = std::move(moved);
  write_grouping(doc, state.document.roots.sheets, sheet, grouping);
}

void shift_sparklines(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change, bool rows) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  const std::string hex = sheet_hex_text(sheet);
  for (const domain::Sparkline& line : read_sheet_sparklines(doc, sheets, sheet)) {
    if (line.cell.sheetId != hex) continue;
    const std::uint32_t anchor = rows ? line.cell.row : line.cell.col;
    std::optional<std::uint32_t> moved_anchor = shift_index(anchor, change);
    if (!moved_anchor) {
      delete_sparkline_in_doc(doc, sheets, sheet, line.id);
      continue;
    }
    const SheetRange stored{line.dataRange.startRow, line.dataRange.startCol, line.dataRange.endRow,
                            line.dataRange.endCol};
    std::optional<SheetRange> data = shift_rect(ordered(stored), change);
    domain::SparklineUpdate update;
    if (*moved_anchor != anchor) {
      domain::SparklineCellAddress cell = line.cell;
      (rows ? cell.row : cell.col) = *moved_anchor;
      update.cell = cell;
    }
    if (data && *data != stored) update.dataRange = domain::SparklineDataRange{data->startRow, data->startCol,
                                                                               data->endRow, data->endCol};
    if (!update.cell && !update.dataRange) continue;
    write_sparkline(doc, sheets, sheet, line.id, update);
  }
}

void shift_pivots(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change, bool rows) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  const std::string name(mirror::sheet_name(state.mirror, sheet).value_or(std::string_view()));
  for (domain::PivotTableConfig pivot : read_pivot_tables(doc, sheets, sheet)) {
    bool changed = false;
    if (pivot.sourceSheetName == name) {
      std::optional<SheetRange> source = shift_rect(pivot.sourceRange, change);
      if (!source) {
        delete_pivot_table(doc, sheets, sheet, pivot.id);
        continue;
      }
      changed = *source != pivot.sourceRange;
      pivot.sourceRange = *source;
    }
    if (pivot.outputSheetName == name) {
      std::uint32_t& anchor = rows ? pivot.outputLocation.row : pivot.outputLocation.col;
      std::optional<std::uint32_t> moved = shift_index(anchor, change);
      if (!moved) {
        delete_pivot_table(doc, sheets, sheet, pivot.id);
        continue;
      }
      changed = changed || *moved != anchor;
      anchor = *moved;
    }
    if (changed) {
      const std::string id = pivot.id;
      (void)update_pivot_table(doc, sheets, sheet, id, std::move(pivot));
    }
  }
}

void shift_print_area(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  std::optional<domain::PrintRange> area = read_print_area(doc, sheets, sheet);
  if (!area) return;
  const SheetRange stored{area->startRow, area->startCol, area->endRow, area->endCol};
  std::optional<SheetRange> moved = shift_rect(ordered(stored), change);
  if (!moved) {
    write_print_area(doc, sheets, sheet, std::nullopt);
  } else if (*moved != stored) {
    write_print_area(doc, sheets, sheet, domain::PrintRange{moved->startRow, moved->startCol, moved->endRow,
                                                            moved->endCol});
  }
}

void shift_print_titles(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change, bool rows) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  domain::PrintTitles titles = read_print_titles(doc, sheets, sheet);
  auto& span = rows ? titles.repeatRows : titles.repeatCols;
  if (!span) return;
  std::optional<SheetRange> moved = shift_rect(span_rect(span->first, span->second, rows), change);
  if (moved && rect_span(*moved, rows) == *span) return;
  span = moved ? std::optional(rect_span(*moved, rows)) : std::nullopt;
  write_print_titles(doc, sheets, sheet, titles);
}

void shift_page_breaks(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change, bool rows) {
  ydoc::Doc& doc = *state.document.doc;
  const ydoc::MapRef sheets = state.document.roots.sheets;
  PageBreaks breaks = read_page_breaks(doc, sheets, sheet);
  std::vector<domain::PageBreakEntry>& list = rows ? breaks.first : breaks.second;
  if (list.empty()) return;
  std::vector<domain::PageBreakEntry> moved;
  for (domain::PageBreakEntry entry : list) {
    if (auto id = shift_index(entry.id, change)) {
      entry.id = *id;
      moved.push_back(entry);
    }
  }
  auto same_id = [](const domain::PageBreakEntry& a, const domain::PageBreakEntry& b) { return a.id == b.id; };
  if (std::equal(moved.begin(), moved.end(), list.begin(), list.end(), same_id)) return;
  list = std::move(moved);
  auto txn = doc.write("user");
  if (auto meta = sheet_meta_map(txn, sheets, sheet)) {
    txn.set(*meta, "rowBreaks", page_breaks_to_json(breaks.first));
    txn.set(*meta, "colBreaks", page_breaks_to_json(breaks.second));
  }
  txn.commit();
}

}  // namespace

std::optional<SheetRange> shift_rect(const SheetRange& rect, const domain::StructureChange& change) {
  std::optional<Band> band = band_of(change);
  if (!band) return rect;
  SheetRange r = rect;
  std::uint32_t& s = band->rows ? r.startRow : r.startCol;
  std::uint32_t& e = band->rows ? r.endRow : r.endCol;
  if (band->insert) {
    if (s >= band->at) s = pushed(s, band->count);
    if (e >= band->at) e = pushed(e, band->count);
    return ordered(r);
  }
  if (s >= band->at && e < band->end()) return std::nullopt;
  if (e < band->at) return rect;
  e = e < band->end() ? band->at - 1 : e - band->count;
  s = s >= band->end() ? s - band->count : std::min(s, band->at);
  return ordered(r);
}

std::optional<std::uint32_t> shift_index(std::uint32_t index, const domain::StructureChange& change) {
  std::optional<Band> band = band_of(change);
  if (!band || index < band->at) return index;
  if (band->insert) return pushed(index, band->count);
  if (index < band->end()) return std::nullopt;
  return index - band->count;
}

void shift_sheet_features(EngineState& state, cell::SheetId sheet, const domain::StructureChange& change) {
  std::optional<Band> band = band_of(change);
  if (!band) return;
  shift_conditional_formats(state, sheet, change);
  shift_tables(state, sheet, change);
  shift_range_schemas(state, sheet, change);
  shift_groups(state, sheet, change, band->rows);
  shift_sparklines(state, sheet, change, band->rows);
  shift_pivots(state, sheet, change, band->rows);
  shift_print_area(state, sheet, change);
  shift_print_titles(state, sheet, change, band->rows);
  shift_page_breaks(state, sheet, change, band->rows);
}

}  // namespace zem::core::store
