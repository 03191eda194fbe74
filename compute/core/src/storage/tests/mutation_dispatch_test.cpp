#include <gtest/gtest.h>

#include "compute/core/src/storage/tests/engine_fixture.hpp"

namespace zem::core::store::testing {
namespace {

using MutationDispatch = EngineFixture;

TEST_F(MutationDispatch, RangeChecksComeBeforeAnyWrite) {
  struct Case {
    CellRange range;
    std::string message;  // empty: passes
  };
  const Case cases[] = {
      {{0, 0, 1048576, 16384}, ""},
      {{2000000, 0, 1048577, 0}, "Invalid input: Range (2000000,0)..(1048577,0) exceeds sheet bounds (1048576x16384)"},
      {{0, 0, 0, 16385}, "Invalid input: Range (0,0)..(0,16385) exceeds sheet bounds (1048576x16384)"},
      {{5, 1, 3, 2}, "Invalid input: Invalid range: start (5,1) > end (3,2)"},
      {{0, 4, 0, 3}, "Invalid input: Invalid range: start (0,4) > end (0,3)"},
  };
  put({{"A1", "1"}});
  for (const Case& c : cases) {
    for (StorageMutation m : {StorageMutation(mutation::ClearRangeByPosition{kSheet1, c.range}),
                              StorageMutation(mutation::ClearRangeContents{kSheet1, c.range}),
                              StorageMutation(mutation::ClearRangeReturningIds{kSheet1, c.range})}) {
      if (c.message.empty()) {
        EXPECT_TRUE(std::holds_alternative<outcome::Applied>(run(std::move(m))));
        continue;
      }
      const auto before = state->document.doc->read().encode_state();
      const std::optional<domain::RecalcResult> pending = state->pending_patch;
      EXPECT_EQ(display(failure(std::move(m))), c.message);
      EXPECT_EQ(state->document.doc->read().encode_state(), before);
      EXPECT_EQ(state->pending_patch, pending);
    }
  }
}

TEST_F(MutationDispatch, SortCriteriaAreCheckedBeforeTheRange) {
  mutation::SortRange sort{{}, kSheet1, {0, 0, 2000000, 0}};
  EXPECT_EQ(display(failure(sort)), "Invalid input: sortRange requires at least one sort criterion");
  sort.options.criteria.emplace_back();
  EXPECT_EQ(failure(sort).text, "Range (0,0)..(2000000,0) exceeds sheet bounds (1048576x16384)");
}

TEST_F(MutationDispatch, FeaturesNotHeldYetFailNamingTheVariant) {
  const std::pair<StorageMutation, std::string_view> cases[] = {
      {mutation::CopySheet{kSheet1, "Copy"}, "CopySheet"},
      {mutation::RenameSheet{kSheet1, "New"}, "RenameSheet"},
      {mutation::SortRange{{{{}}, false}, kSheet1, {0, 0, 1, 1}}, "SortRange"},
      {mutation::CreateNamedRange{"Rate", "=1", {}, {}}, "CreateNamedRange"},
      {mutation::UpdateNamedRange{"id"}, "UpdateNamedRange"},
      {mutation::ImportNamedRanges{}, "ImportNamedRanges"},
      {mutation::CreateSubtotals{kSheet1, {0, 0, 1, 1}}, "CreateSubtotals"},
      {mutation::AutoFill{}, "AutoFill"},
      {mutation::RemoveDuplicates{}, "RemoveDuplicates"},
      {mutation::RelocateCells{}, "RelocateCells"},
      {mutation::CopyRange{kSheet1, {0, 0, 1, 1}}, "CopyRange"},
  };
  for (const auto& [m, name] : cases) {
    ComputeError error = failure(m);
    EXPECT_EQ(error.kind, ComputeError::Kind::InternalPanic);
    EXPECT_EQ(error.text, fmt::format("storage mutation {} is not available yet", name));
  }
}

TEST_F(MutationDispatch, SetCellInputWritesOneCell) {
  domain::MutationResult result = applied(mutation::SetCellInput{kSheet1, cell::CellId(0xC1), "=2*3", 2, 2});
  EXPECT_EQ(value("C3"), num(6));
  EXPECT_EQ(doc_cell("C3")->formula, "=2*3");
  EXPECT_NE(changed(result.recalc, "C3"), nullptr);
}

}  // namespace
}  // namespace zem::core::store::testing
