// Deep observers report what Yjs's deep observers report for the same updates.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

std::string describe(const Txn& txn, size_t step, const Event& e) {
  std::string kind = e.kind == EventKind::Map ? "map" : e.kind == EventKind::Array ? "array" : "other";
  std::string path;
  for (const auto& p : e.path) {
    if (!path.empty()) path += "/";
    path += std::holds_alternative<std::string>(p) ? std::get<std::string>(p) : "#" + std::to_string(std::get<uint32_t>(p));
  }
  std::vector<std::string> keys;
  for (const auto& k : e.keys) {
    const char* action = k.action == KeyAction::Insert ? "add" : k.action == KeyAction::Update ? "update" : "delete";
    keys.push_back(k.key + ":" + action + ":" + canonical(txn, k.old_value) + ":" + canonical(txn, k.new_value));
  }
  std::sort(keys.begin(), keys.end());
  std::string joined;
  for (const auto& k : keys) joined += (joined.empty() ? "" : ",") + k;
  std::string delta;
  for (const auto& d : e.delta) {
    if (!delta.empty()) delta += ",";
    if (d.op == ArrayDelta::Op::Retain) delta += "r" + std::to_string(d.count);
    if (d.op == ArrayDelta::Op::Delete) delta += "d" + std::to_string(d.count);
    if (d.op == ArrayDelta::Op::Insert) {
      delta += "i[";
      for (size_t i = 0; i < d.inserted.size(); ++i) delta += (i ? "," : "") + canonical(txn, d.inserted[i]);
      delta += "]";
    }
  }
  return std::to_string(step) + "|" + kind + "|" + path + "|" + joined + "|" + delta;
}

TEST(YdocObservers, DeepEventsMatchYjsForRemoteEdits) {
  auto out = run_oracle({"events"});
  Doc doc(11);
  apply_hex(doc, oracle_value(out, "base"));
  MapRef sheets = doc.root_map("sheets");
  std::vector<std::string> seen;
  size_t step = 0;
  std::optional<std::string> origin_seen = "unset";
  Subscription sub = doc.observe_deep(sheets, [&](const Txn& txn, std::span<const Event> events) {
    origin_seen = txn.origin();
    for (const Event& e : events) seen.push_back(describe(txn, step, e));
  });
  auto steps = oracle_values(out, "step");
  for (step = 0; step < steps.size(); ++step) {
    apply_hex(doc, steps[step]);
  }
  EXPECT_EQ(seen, oracle_values(out, "event"));
  EXPECT_EQ(origin_seen, std::nullopt);
}

TEST(YdocObservers, OriginReachesObserversAndReleaseEndsObservation) {
  Doc doc(3);
  MapRef root = doc.root_map("workbook");
  std::vector<std::optional<std::string>> origins;
  Subscription sub = doc.observe_deep(root, [&](const Txn& txn, std::span<const Event> events) {
    EXPECT_EQ(events.size(), 1u);
    origins.push_back(txn.origin());
  });
  doc.write(std::string("formula")).set(root, "a", 1.0);
  doc.write().set(root, "a", 2.0);
  { auto empty = doc.write(std::string("user")); }
  sub.release();
  doc.write(std::string("user")).set(root, "a", 3.0);
  EXPECT_EQ(origins, (std::vector<std::optional<std::string>>{"formula", std::nullopt}));
}

// As in Yjs, a removed map's own entries count as deleted with it.
TEST(YdocObservers, RemovedMapIsReportedWithItsEntriesDeleted) {
  Doc doc(4);
  MapRef root = doc.root_map("sheets");
  MapRef cells = [&] {
    auto txn = doc.write();
    MapRef c = txn.insert_map(root, "cells");
    txn.insert_map(c, "C1", {{"v", 1.0}});
    return c;
  }();
  std::vector<std::string> seen;
  Subscription sub = doc.observe_deep(root, [&](const Txn& txn, std::span<const Event> events) {
    for (const Event& e : events) seen.push_back(describe(txn, 0, e));
  });
  {
    auto txn = doc.write();
    txn.insert_map(cells, "C1", {{"v", 2.0}});
    Value old = txn.remove(cells, "C1");
    ASSERT_TRUE(old.map().has_value());
    EXPECT_TRUE(txn.deleted(*old.map()));
    EXPECT_TRUE(txn.get(*old.map(), "v").absent());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0|map|cells|C1:delete:M{}:undefined|"}));
}

}  // namespace
}  // namespace zem::ydoc
