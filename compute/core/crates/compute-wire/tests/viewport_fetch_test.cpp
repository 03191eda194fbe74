#include <gtest/gtest.h>

#include "compute/core/crates/compute-wire/src/viewport_fetch.hpp"

namespace zem::wire {
namespace {

TEST(ViewportFetch, DeltaSendsWhatTheReaderLacks) {
  const LastViewportFetch last{{10, 5, 30, 15}, 7};
  struct Case {
    const char* name;
    SheetWindow requested;
    bool delta;
    ViewportFetchPlan plan;
  } cases[] = {
      {"full fetch", {12, 5, 32, 15}, false, {{12, 5, 32, 15}, false, 0}},
      {"same window", {10, 5, 30, 15}, true, {{10, 5, 30, 15}, true, 7}},
      {"scrolled up", {6, 5, 26, 15}, true, {{6, 5, 10, 15}, true, 7}},
      {"scrolled up and wider", {6, 4, 26, 15}, true, {{6, 4, 26, 15}, true, 7}},
      {"taller both ways", {6, 5, 34, 15}, true, {{6, 5, 34, 15}, true, 7}},
      {"scrolled down", {14, 6, 34, 14}, true, {{30, 6, 34, 14}, true, 7}},
      {"scrolled down and wider", {14, 6, 34, 16}, true, {{14, 6, 34, 16}, true, 7}},
      {"scrolled left", {10, 2, 30, 12}, true, {{10, 2, 30, 5}, true, 7}},
      {"wider both ways", {10, 2, 30, 18}, true, {{10, 2, 30, 18}, true, 7}},
      {"scrolled right", {11, 8, 29, 18}, true, {{11, 15, 29, 18}, true, 7}},
      {"inside", {12, 6, 20, 10}, true, {{12, 6, 20, 10}, true, 7}},
      {"apart", {30, 5, 50, 15}, true, {{30, 5, 50, 15}, false, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(plan_viewport_fetch(last, c.requested, c.delta), c.plan) << c.name;
  EXPECT_EQ(plan_viewport_fetch(std::nullopt, {0, 0, 5, 5}, true), (ViewportFetchPlan{{0, 0, 5, 5}, false, 0}));
  EXPECT_EQ(viewport_registry_key("0f1e"), "__sheet_0f1e");
}

}  // namespace
}  // namespace zem::wire
