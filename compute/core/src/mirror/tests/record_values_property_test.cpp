// Random sequences of mirror operations on a small grid, checked against a
// plain model of what each cell record holds and which sheet holds it, and of
// what each dense column holds as a list as long as the growth rule makes it.
// The mirror keeps a record's value in its dense slot while it owns that slot,
// so every operation that overwrites slots must leave other records intact.
// The grid's rows lie on both sides of page boundaries and at the last row.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/structure.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

constexpr std::uint32_t kRowChoices[] = {0, 1, 2, 5, 63, 64, 65, 130, 1'048'575};
constexpr std::uint32_t kCols = 4;
constexpr std::uint64_t kCells = 30;

struct ModelCell {
  SheetId sheet;
  CellValue value;
};

// A dense column: its length and its non-empty values by row.
struct ModelColumn {
  std::uint64_t length = 0;
  std::map<std::uint32_t, CellValue> values;

  void put(std::uint32_t row, const CellValue& value) {
    if (value.is_null()) {
      values.erase(row);
    } else {
      values[row] = value;
    }
  }
  const CellValue& at(std::uint32_t row) const {
    static const CellValue null;
    auto it = values.find(row);
    return it != values.end() ? it->second : null;
  }
};

class RandomOps {
 public:
  explicit RandomOps(unsigned trial) : rng_(trial) {
    load(mirror_, sheet_load(1, "One", {{1, 0, 0, num(1)}, {2, 1, 0, text("two")}, {4, 1'048'575, 3, num(4)}}));
    load(mirror_, sheet_load(2, "Two", {{3, 2, 1, num(3)}}));
    model_[cell_id(1)] = {sheet_id(1), num(1)};
    model_[cell_id(2)] = {sheet_id(1), text("two")};
    model_[cell_id(4)] = {sheet_id(1), num(4)};
    model_[cell_id(3)] = {sheet_id(2), num(3)};
    for (std::uint64_t s : {1, 2}) rebuild_columns(sheet_id(s));
  }

  void step() {
    switch (pick(11)) {
      case 0:
      case 1: {  // write
        SheetId s = sheet();
        CellId c = cell();
        CellValue v = value();
        std::uint32_t r = row(), k = col();
        if (known(s)) store_grown(s, k, r, v);
        mirror_write_cell(mirror_, s, c, r, k, v, std::nullopt);
        if (known(s)) model_[c] = {s, v};
        break;
      }
      case 2: {  // insert
        SheetId s = sheet();
        CellId c = cell();
        std::uint32_t r = row(), k = col();
        if (known(s)) store_grown(s, k, r, CellValue::null());
        mirror_insert_cell(mirror_, s, c, r, k, MirrorCell{std::nullopt, CellValue::null()});
        if (known(s)) model_[c] = {s, CellValue::null()};
        break;
      }
      case 3: {  // remove
        CellId c = cell();
        if (auto at = position(c)) {
          ModelColumn* column = find_column(at->first, at->second.col);
          if (column != nullptr && at->second.row < column->length) column->put(at->second.row, CellValue::null());
        }
        mirror_remove_cell(mirror_, c);
        model_.erase(c);
        break;
      }
      case 4: {  // recalculated value
        CellId c = cell();
        CellValue v = value();
        if (auto at = position(c)) store_grown(at->first, at->second.col, at->second.row, v);
        mirror_store_result(mirror_, c, v);
        if (auto it = model_.find(c); it != model_.end()) it->second.value = v;
        break;
      }
      case 5: {  // array anchor's whole value
        CellId c = cell();
        CellValue v = CellValue::array({num(7), num(8)}, 2);
        mirror_set_cell_value(mirror_, c, v);
        if (auto it = model_.find(c); it != model_.end()) it->second.value = v;
        break;
      }
      case 6: {
        SheetId s = sheet();
        std::uint32_t r = row(), k = col();
        if (known(s)) {
          const std::uint64_t need = std::max<std::uint64_t>(used_rows(s), std::uint64_t(r) + 2);
          for (std::uint32_t j = 0; j < 2; ++j) {
            ModelColumn& column = dense_[s][k + j];
            column.length = std::max(column.length, need);
            for (std::uint32_t i = 0; i < 2; ++i) {
              if (i + j != 0) column.put(r + i, num(5 + 2 * i + j));
            }
          }
        }
        mirror_write_spill(mirror_, s, r, k, CellValue::array({num(5), num(6), num(7), num(8)}, 2));
        break;
      }
      case 7:
      case 8: {  // a spill area or a rectangle cleared
        SheetId s = sheet();
        std::uint32_t r = row(), k = col(), rows = 1 + pick(3), cols = 1 + pick(3);
        const bool spill = pick(2) == 0;
        for (std::uint32_t j = 0; j < cols && known(s); ++j) {
          ModelColumn* column = find_column(s, k + j);
          if (column == nullptr) continue;
          const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(r) + rows, column->length);
          for (std::uint64_t i = (spill && j == 0) ? r + 1 : r; i < end; ++i) column->put(std::uint32_t(i), CellValue::null());
        }
        if (spill) {
          mirror_clear_spill_area(mirror_, s, r, k, rows, cols);
        } else {
          mirror_clear_rect(mirror_, s, r, k, rows, cols);
        }
        break;
      }
      case 9: {  // row insertion or deletion
        SheetId s = sheet();
        std::uint32_t at = row(), count = kShifts[pick(3)];
        if (pick(2) == 0) {
          mirror_apply_structure_change(mirror_, s, domain::InsertRows{at, count, {}});
        } else {
          std::vector<CellId> deleted;
          for (const auto& [c, m] : model_) {
            auto p = mirror_.position_of(s, c);
            if (m.sheet == s && p && p->row >= at && p->row < at + count) deleted.push_back(c);
          }
          for (CellId c : deleted) model_.erase(c);
          mirror_apply_structure_change(mirror_, s, domain::DeleteRows{at, count, deleted});
        }
        if (known(s)) rebuild_columns(s);
        break;
      }
      default: {  // remap
        SheetId s = sheet();
        std::vector<domain::PositionUpdate> updates;
        for (int i = 0; i < 3; ++i) updates.push_back({cell(), row(), col()});
        mirror_apply_structure_change(mirror_, s, domain::RemapPositions{updates});
        if (known(s)) rebuild_columns(s);
        break;
      }
    }
  }

  void check() const {
    for (std::uint64_t n = 1; n <= kCells; ++n) {
      CellId c = cell_id(n);
      auto it = model_.find(c);
      const CellValue* stored = mirror_value_by_cell_id(mirror_, c);
      if (it == model_.end()) {
        ASSERT_EQ(stored, nullptr) << "cell " << n;
        continue;
      }
      ASSERT_NE(stored, nullptr) << "cell " << n;
      EXPECT_EQ(*stored, it->second.value) << "cell " << n;
      EXPECT_EQ(mirror_.sheet_of_cell(c), it->second.sheet) << "cell " << n;
      // The cell a position names is found back at that position.
      if (auto p = mirror_.position_of(it->second.sheet, c); p && mirror_.cell_id_at(it->second.sheet, p->row, p->col) == c) {
        const SheetMirror& s = *mirror_.sheet(it->second.sheet);
        EXPECT_EQ(s.position_of(*s.slot_at(p->row, p->col)), p);
      }
    }
    expect_consistent(mirror_);
    check_columns();
  }

 private:
  static constexpr std::uint32_t kShifts[] = {1, 2, 64};

  // Every dense column reads as its model, by runs and by position.
  void check_columns() const {
    for (std::uint64_t n : {1, 2}) {
      const SheetId s = sheet_id(n);
      const auto model = dense_.find(s);
      for (std::uint32_t col = 0; col <= kCols; ++col) {
        const PagedColumn* column = mirror_.dense_column(s, col);
        const ModelColumn* expected = nullptr;
        if (model != dense_.end()) {
          if (auto it = model->second.find(col); it != model->second.end()) expected = &it->second;
        }
        ASSERT_EQ(column != nullptr, expected != nullptr) << "sheet " << n << " column " << col;
        if (column == nullptr) continue;
        EXPECT_EQ(column->size(), expected->length) << "sheet " << n << " column " << col;
        std::size_t values = 0;
        for (ColumnRuns runs(column, 0, std::uint64_t(1) << 32); auto run = runs.next();) {
          for (std::uint64_t i = 0; i < run->span().size(); ++i) {
            const std::uint32_t row = std::uint32_t(run->row + i);
            if (run->span()[i].is_null()) continue;
            ++values;
            EXPECT_EQ(run->span()[i], expected->at(row)) << "sheet " << n << " column " << col << " row " << row;
          }
        }
        EXPECT_EQ(values, expected->values.size()) << "sheet " << n << " column " << col;
        for (std::uint32_t row : kRowChoices) {
          EXPECT_EQ(mirror_.value_at(s, row, col), expected->at(row)) << "sheet " << n << " column " << col;
        }
      }
    }
  }

  std::uint32_t used_rows(SheetId s) const { return mirror_.used_rows(s).value_or(0); }

  ModelColumn* find_column(SheetId s, std::uint32_t col) {
    auto sheet = dense_.find(s);
    if (sheet == dense_.end()) return nullptr;
    auto it = sheet->second.find(col);
    return it != sheet->second.end() ? &it->second : nullptr;
  }

  // The cell's sheet and position, when it has both.
  std::optional<std::pair<SheetId, CellPosition>> position(CellId c) const {
    std::optional<SheetId> s = mirror_.sheet_of_cell(c);
    if (!s) return std::nullopt;
    std::optional<CellPosition> at = mirror_.position_of(*s, c);
    if (!at) return std::nullopt;
    return std::pair{*s, *at};
  }

  // One slot written under the growth rule: a new column is as long as the
  // sheet's used rows or reaches the row, an existing one reaches the row.
  void store_grown(SheetId s, std::uint32_t col, std::uint32_t row, const CellValue& v) {
    auto [it, made] = dense_[s].try_emplace(col);
    const std::uint64_t needed = std::uint64_t(row) + 1;
    it->second.length = std::max(it->second.length, made ? std::max<std::uint64_t>(used_rows(s), needed) : needed);
    it->second.put(row, v);
  }

  // After a load or a structure change: each positioned record's value at its
  // position (the owner's where several share one, else the last record),
  // every column at least as long as the used rows.
  void rebuild_columns(SheetId s) {
    const SheetMirror& sheet = *mirror_.sheet(s);
    std::map<std::uint32_t, ModelColumn>& columns = dense_[s];
    columns.clear();
    for (bool owners : {false, true}) {
      sheet.for_each_cell([&](SheetMirror::Slot slot) {
        std::optional<CellPosition> at = sheet.position_of(slot);
        if (!at || (sheet.slot_at(at->row, at->col) == slot) != owners) return;
        ModelColumn& column = columns[at->col];
        column.length = std::max(column.length, std::uint64_t(at->row) + 1);
        column.put(at->row, sheet.value_of(slot));
      });
    }
    for (auto& [col, column] : columns) column.length = std::max<std::uint64_t>(column.length, sheet.used_rows);
  }

  std::uint32_t pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_); }
  SheetId sheet() { return sheet_id(1 + pick(3)); }  // sheet 3 is unknown
  static bool known(SheetId s) { return s != sheet_id(3); }
  CellId cell() { return cell_id(1 + pick(kCells)); }
  std::uint32_t row() { return kRowChoices[pick(std::size(kRowChoices))]; }
  std::uint32_t col() { return pick(kCols); }
  CellValue value() {
    switch (pick(4)) {
      case 0: return CellValue::null();
      case 1: return text("t" + std::to_string(pick(5)));
      case 2: return CellValue::array({num(1), num(2), num(3), num(4)}, 2);
      default: return num(pick(100));
    }
  }

  std::mt19937 rng_;
  DocMirror mirror_;
  std::map<CellId, ModelCell> model_;
  std::map<SheetId, std::map<std::uint32_t, ModelColumn>> dense_;
};

TEST(MirrorRecordValues, RecordsAndDenseColumnsSurviveRandomOperationSequences) {
  for (unsigned trial = 1; trial <= 40; ++trial) {
    RandomOps ops(trial);
    for (int i = 0; i < 400; ++i) {
      ops.step();
      ops.check();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "trial " << trial << " step " << i;
        return;
      }
    }
  }
}

}  // namespace
}  // namespace zem::core::mirror
