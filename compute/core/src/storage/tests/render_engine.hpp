#pragma once

// An engine built from a one-sheet snapshot with the rendering state beside
// it, and the document edits the rendering tests set up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"

namespace zem::core::store {

inline constexpr cell::SheetId render_sheet{0x10};

// Cell identities are 0x100 + row * 16 + col.
inline cell::CellId cell_at(std::uint32_t row, std::uint32_t col) { return cell::CellId(0x100 + row * 16 + col); }
inline domain::CellData placed(std::uint32_t row, std::uint32_t col, value::CellValue value) {
  return cell_data(cell_at(row, col).value, row, col, std::move(value));
}

struct RenderEngine {
  EngineState state;

  RenderEngine(std::uint32_t rows, std::uint32_t cols, std::vector<domain::CellData> cells)
      : state(build(rows, cols, std::move(cells))) {}

  static EngineState build(std::uint32_t rows, std::uint32_t cols, std::vector<domain::CellData> cells) {
    domain::WorkbookSnapshot snapshot;
    snapshot.sheets.push_back({id_text(render_sheet.value), "Data", rows, cols, std::move(cells)});
    auto built = build_engine_from_snapshot(std::move(snapshot));
    EXPECT_TRUE(built.has_value());
    return std::move(built->state);
  }

  ydoc::Doc& doc() { return *state.document.doc; }
  ydoc::MapRef sheets() const { return state.document.roots.sheets; }
  std::string hex() const { return id_text(render_sheet.value); }
  const doc::GridIndex& grid() const { return state.grid_indexes.at(render_sheet); }

  ydoc::MapRef feature(ydoc::WriteTxn& txn, std::string_view name) {
    return *doc::sheet_sub_map(txn, sheets(), hex(), name);
  }
  void put(std::string_view name, std::string_view key, ydoc::Any value) {
    auto txn = doc().write();
    txn.set(feature(txn, name), key, std::move(value));
  }
  void own_format(cell::CellId cell, const domain::CellFormat& format) {
    merge_cell_properties_format(doc(), state.document.roots, render_sheet, doc::id_hex(cell.value), format);
  }
  void line_format(bool row, std::uint32_t index, const domain::CellFormat& format) {
    auto line = row ? grid().row_id_at(index) : grid().col_id_at(index);
    auto txn = doc().write();
    txn.insert_map(feature(txn, row ? "rowFormats" : "colFormats"), doc::id_hex(*line),
                   domain::cell_format_to_doc_map(format));
  }
  void hyperlink(cell::CellId cell, std::string link) {
    auto txn = doc().write();
    txn.set(*txn.get(feature(txn, "cells"), doc::id_hex(cell.value)).map(), "h", std::move(link));
  }
  void comment(cell::CellId cell) {
    auto txn = doc().write();
    txn.insert_map(feature(txn, "comments"), "c" + std::to_string(std::uint64_t(cell.value)),
                   {{"cellRef", std::string(doc::id_hex(cell.value).view())}});
  }
  void sparkline(std::uint32_t row, std::uint32_t col) { put("sparklines", sparkline_index_key(row, col), "s1"); }
  void merge(std::uint32_t sr, std::uint32_t sc, std::uint32_t er, std::uint32_t ec) {
    domain::StoredMerge stored{id_text(cell_at(sr, sc).value), id_text(cell_at(er, ec).value), std::nullopt, sr, sc, er, ec};
    auto txn = doc().write();
    txn.insert_map(feature(txn, "merges"), stored.topLeftId, write_stored_merge(stored));
  }
  void viewport(std::string id, std::uint32_t first_row, std::uint32_t first_col, std::uint32_t end_row,
                std::uint32_t end_col) {
    state.viewports[std::move(id)] = {render_sheet, first_row, first_col, end_row, end_col, 0};
  }
};

inline domain::CellFormat bold() {
  domain::CellFormat f;
  f.bold = true;
  return f;
}
inline domain::CellFormat number_format(std::string code) {
  domain::CellFormat f;
  f.numberFormat = std::move(code);
  return f;
}

}  // namespace zem::core::store
