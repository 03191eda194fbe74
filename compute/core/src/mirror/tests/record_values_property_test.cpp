// Random sequences of mirror operations on a small grid, checked against a
// plain model of what each cell record holds and which sheet holds it. The
// mirror keeps a record's value in its dense slot while it owns that slot,
// so every operation that overwrites slots must leave other records intact.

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

constexpr std::uint32_t kRows = 8;
constexpr std::uint32_t kCols = 4;
constexpr std::uint64_t kCells = 30;

struct ModelCell {
  SheetId sheet;
  CellValue value;
};

class RandomOps {
 public:
  explicit RandomOps(unsigned trial) : rng_(trial) {
    load(mirror_, sheet_load(1, "One", {{1, 0, 0, num(1)}, {2, 1, 0, text("two")}}));
    load(mirror_, sheet_load(2, "Two", {{3, 2, 1, num(3)}}));
    model_[cell_id(1)] = {sheet_id(1), num(1)};
    model_[cell_id(2)] = {sheet_id(1), text("two")};
    model_[cell_id(3)] = {sheet_id(2), num(3)};
  }

  void step() {
    switch (pick(11)) {
      case 0:
      case 1: {  // write
        SheetId s = sheet();
        CellId c = cell();
        CellValue v = value();
        mirror_write_cell(mirror_, s, c, row(), col(), v, std::nullopt);
        if (known(s)) model_[c] = {s, v};
        break;
      }
      case 2: {  // insert
        SheetId s = sheet();
        CellId c = cell();
        mirror_insert_cell(mirror_, s, c, row(), col(), MirrorCell{std::nullopt, CellValue::null()});
        if (known(s)) model_[c] = {s, CellValue::null()};
        break;
      }
      case 3: {  // remove
        CellId c = cell();
        mirror_remove_cell(mirror_, c);
        model_.erase(c);
        break;
      }
      case 4: {  // recalculated value
        CellId c = cell();
        CellValue v = value();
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
      case 6:
        mirror_write_spill(mirror_, sheet(), row(), col(), CellValue::array({num(5), num(6), num(7), num(8)}, 2));
        break;
      case 7:
        mirror_clear_spill_area(mirror_, sheet(), row(), col(), 1 + pick(3), 1 + pick(3));
        break;
      case 8:
        mirror_clear_rect(mirror_, sheet(), row(), col(), 1 + pick(3), 1 + pick(3));
        break;
      case 9: {  // row insertion or deletion
        SheetId s = sheet();
        std::uint32_t at = row(), count = 1 + pick(2);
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
        break;
      }
      default: {  // remap
        SheetId s = sheet();
        std::vector<domain::PositionUpdate> updates;
        for (int i = 0; i < 3; ++i) updates.push_back({cell(), row(), col()});
        mirror_apply_structure_change(mirror_, s, domain::RemapPositions{updates});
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
  }

 private:
  std::uint32_t pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_); }
  SheetId sheet() { return sheet_id(1 + pick(3)); }  // sheet 3 is unknown
  static bool known(SheetId s) { return s != sheet_id(3); }
  CellId cell() { return cell_id(1 + pick(kCells)); }
  std::uint32_t row() { return pick(kRows); }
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
};

TEST(MirrorRecordValues, SurviveRandomOperationSequences) {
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
