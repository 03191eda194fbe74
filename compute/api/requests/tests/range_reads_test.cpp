#include <gtest/gtest.h>

#include <string>

#include "compute/api/requests/src/range_reads.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"

namespace zem::requests {
namespace {

using cell::SheetId;

std::string id_text(unsigned n) { return std::string(doc::id_hex(n).view()); }

TEST(RangeWithIdentity, MergedPositionsShowTheTopLeftCellAtTheirOwnPlace) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(domain::SheetSnapshot{id_text(1), "S", 3, 3, {}});
  domain::CellData top_left;
  top_left.cellId = domain::CellIdText(id_text(7));
  top_left.value = value::CellValue::number(5);
  snapshot.sheets.back().cells.push_back(std::move(top_left));
  auto built = core::store::build_engine_from_snapshot(std::move(snapshot));
  ASSERT_TRUE(built.has_value());
  EngineState& state = built->state;
  doc::IdentityGenerator& ids = *state.document_identities;
  ASSERT_TRUE(core::store::merge_range_cells(*state.document.doc, state.document.roots.sheets, SheetId(1), 0, 0, 1, 1,
                                             ids)
                  .has_value());
  const std::string cell = "{\"cellId\":\"" + id_text(7) + "\",";
  const std::string shown = "\"value\":5.0,\"displayString\":\"5\"}";
  EXPECT_EQ(range_with_identity(state, SheetId(1), 0, 0, 2, 2),
            "[" + cell + "\"row\":0,\"col\":0," + shown + "," + cell + "\"row\":0,\"col\":1," + shown + "," + cell +
                "\"row\":1,\"col\":0," + shown + "," + cell + "\"row\":1,\"col\":1," + shown + "]");
  EXPECT_EQ(range_with_identity(state, SheetId(1), 2, 0, 0, 2), "[]");
  EXPECT_EQ(range_with_identity(state, SheetId(9), 0, 0, 2, 2), "[]");
  // A rectangle reaching to the last position costs no more than the sheet.
  EXPECT_EQ(range_with_identity(state, SheetId(1), 2, 2, 4294967295u, 4294967295u), "[]");
}

}  // namespace
}  // namespace zem::requests
