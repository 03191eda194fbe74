#include <gtest/gtest.h>

#include "compute/core/crates/compute-graph/src/projection_index.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::sheet;

const CellId kAnchor(1, 1);
const CellId kOther(1, 2);

struct HitCase {
  const char* name;
  std::vector<Projection> projections;  // inserted in this order
  std::uint32_t row;
  std::uint32_t col;
  std::optional<ProjectionHit> expected;
};

class ProjectionLookup : public ::testing::TestWithParam<HitCase> {};

TEST_P(ProjectionLookup, FindsTheCoveringProjection) {
  ProjectionIndex index;
  for (const Projection& p : GetParam().projections) index.insert_projection(p);
  EXPECT_EQ(index.projection_at(sheet(1), GetParam().row, GetParam().col), GetParam().expected);
}

const Projection kFourByTwo{kAnchor, sheet(1), 2, 3, 4, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectionLookup,
    ::testing::Values(
        HitCase{"no_projections", {}, 0, 0, std::nullopt},
        HitCase{"anchor_itself", {kFourByTwo}, 2, 3, ProjectionHit{kAnchor, 0, 0}},
        HitCase{"last_covered", {kFourByTwo}, 5, 4, ProjectionHit{kAnchor, 3, 1}},
        HitCase{"row_below", {kFourByTwo}, 6, 3, std::nullopt},
        HitCase{"column_right", {kFourByTwo}, 2, 5, std::nullopt},
        HitCase{"above_every_projection", {kFourByTwo}, 1, 3, std::nullopt},
        HitCase{"zero_rows_covers_nothing", {{kAnchor, sheet(1), 2, 3, 0, 2}}, 2, 3, std::nullopt},
        HitCase{"zero_cols_covers_nothing", {{kAnchor, sheet(1), 2, 3, 2, 0}}, 2, 3, std::nullopt},
        HitCase{"other_sheet", {{kAnchor, sheet(2), 2, 3, 4, 2}}, 2, 3, std::nullopt},
        HitCase{"later_corner_wins",
                {{kAnchor, sheet(1), 4, 0, 1, 10}, {kOther, sheet(1), 4, 5, 1, 2}},
                4,
                6,
                ProjectionHit{kOther, 0, 1}},
        HitCase{"huge_size_does_not_wrap", {{kAnchor, sheet(1), 10, 10, 0xFFFFFFFF, 1}}, 20, 10,
                ProjectionHit{kAnchor, 10, 0}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(ProjectionIndex, ReinsertingAnAnchorMovesItsProjection) {
  ProjectionIndex index;
  index.insert_projection({kAnchor, sheet(1), 0, 0, 2, 2});
  index.insert_projection({kAnchor, sheet(1), 10, 0, 2, 2});
  EXPECT_EQ(index.projection_at(sheet(1), 1, 1), std::nullopt);
  EXPECT_EQ(index.projection_at(sheet(1), 11, 1), (ProjectionHit{kAnchor, 1, 1}));
  EXPECT_EQ(index.projection_source_at(sheet(1), 10, 0), kAnchor);
  EXPECT_EQ(index.projection_source_at(sheet(1), 11, 0), std::nullopt);
}

TEST(ProjectionIndex, RemovingGivesTheRecordAndEmptiesTheSheet) {
  ProjectionIndex index;
  Projection p{kAnchor, sheet(1), 0, 0, 3, 3};
  index.insert_projection(p);
  EXPECT_EQ(index.remove_projection(kAnchor), p);
  EXPECT_EQ(index.remove_projection(kAnchor), std::nullopt);
  EXPECT_EQ(index.projection_at(sheet(1), 1, 1), std::nullopt);
  EXPECT_EQ(index.find(kAnchor), nullptr);
}

}  // namespace
}  // namespace zem::graph
