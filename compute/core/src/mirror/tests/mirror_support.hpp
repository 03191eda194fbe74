#pragma once

// Small builders for mirror cases: numbered sheets and cells, loaded sheets
// from (cell, row, column, value) rows, and a whole-mirror consistency check.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::value {
inline void PrintTo(const CellValue& value, std::ostream* out) { *out << debug_text(value); }
}  // namespace zem::value

namespace zem::core::mirror::testing {

inline SheetId sheet_id(std::uint64_t n) { return SheetId(0xAB, n); }
inline CellId cell_id(std::uint64_t n) { return CellId(0xCE, n); }
inline CellValue num(double x) { return CellValue::number(x); }
inline CellValue text(std::string_view t) { return CellValue::text(t); }

struct CellRow {
  std::uint64_t cell;
  std::uint32_t row;
  std::uint32_t col;
  CellValue value;
};

template <class Tag>
std::string uuid_text(cell::Id128<Tag> id) {
  return uuid::to_hex(uuid::from_u128(id.value));
}

inline domain::CellData cell_data(const CellRow& c) {
  domain::CellData data;
  data.cellId = uuid_text(cell_id(c.cell));
  data.row = c.row;
  data.col = c.col;
  data.value = c.value;
  return data;
}

inline domain::SheetSnapshot sheet_load(std::uint64_t sheet, std::string name, std::vector<CellRow> cells) {
  domain::SheetSnapshot snapshot{uuid_text(sheet_id(sheet)), std::move(name), 0, 0, {}};
  for (const CellRow& c : cells) snapshot.cells.push_back(cell_data(c));
  return snapshot;
}

inline void load(DocMirror& mirror, domain::SheetSnapshot sheet) {
  auto loaded = mirror_load_sheet(mirror, std::move(sheet));
  ASSERT_TRUE(loaded.has_value()) << display(loaded.error());
}

// Sheet 1, "Data", whose used rows end at `used_rows` through one cell in column 0.
inline DocMirror mirror_with_used_rows(std::uint32_t used_rows, CellValue filler) {
  DocMirror mirror;
  load(mirror, sheet_load(1, "Data", {{100, used_rows - 1, 0, std::move(filler)}}));
  return mirror;
}

inline std::vector<CellValue> column_values(const DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  const PagedColumn* column = mirror.dense_column(sheet, col);
  if (column == nullptr) return {};
  std::vector<CellValue> values;
  for (ColumnRuns runs(column, 0, column->size()); auto run = runs.next();) {
    if (run->empty()) {
      values.resize(values.size() + run->count);
    } else {
      values.insert(values.end(), run->span().begin(), run->span().end());
    }
  }
  return values;
}

inline IdentityFormula formula(std::string template_text) {
  return IdentityFormula{std::move(template_text), {}, false, false};
}

inline std::vector<CellValue> nulls(std::size_t n) { return std::vector<CellValue>(n); }

// Both position indexes agree for every cell the sheet indexes, and every
// cell record maps back to its sheet.
inline void expect_consistent(const DocMirror& mirror) {
  mirror.for_each_sheet([&](const SheetMirror& sheet) {
    sheet.for_each_cell([&](SheetMirror::Slot slot) {
      CellId id = sheet.id_of(slot);
      EXPECT_EQ(mirror.sheet_of_cell(id), sheet.id);
      if (auto at = sheet.position_of(slot)) {
        if (auto owner = sheet.slot_at(at->row, at->col); owner && *owner == slot) {
          EXPECT_EQ(mirror.cell_id_at(sheet.id, at->row, at->col), id);
        }
      }
    });
    for (SheetMirror::Slot slot : sheet.indexed_slots()) {
      auto at = sheet.position_of(slot);
      ASSERT_TRUE(at.has_value());
      EXPECT_EQ(sheet.slot_at(at->row, at->col), slot);
    }
  });
}

}  // namespace zem::core::mirror::testing
