// The undo manager replays Yjs's UndoManager on the same edit script.

#include <gtest/gtest.h>

#include <thread>

#include "platform/ydoc/src/undo.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

// The engine's clock: readings far apart unless a group is open.
struct GroupClock {
  uint64_t now = 0;
  bool grouping = false;
  uint64_t read() { return now += grouping ? 1 : 2000000; }
};

UndoManager::Options options(Doc& doc, GroupClock& clock) {
  return {{doc.root_map("sheets"), doc.root_map("workbook")}, {"user", "structure"}, 1000000, [&clock] { return clock.read(); }};
}

TEST(YdocUndo, MatchesYjsUndoManagerStepForStep) {
  auto out = run_oracle({"undo"});
  Doc doc(1);
  MapRef sheets = doc.root_map("sheets");
  MapRef workbook = doc.root_map("workbook");
  {
    auto txn = doc.write();
    MapRef s1 = txn.insert_map(sheets, "S1");
    txn.insert_map(s1, "cells");
    txn.push(txn.insert_array(s1, "rowOrder"), {"r1", "r2"});
  }
  GroupClock clock;
  UndoManager undo(doc, options(doc, clock));
  auto sheet = [&](Txn& txn) { return *txn.get(sheets, "S1").map(); };
  auto cells = [&](Txn& txn) { return *txn.get(sheet(txn), "cells").map(); };
  auto rows = [&](Txn& txn) { return *txn.get(sheet(txn), "rowOrder").array(); };
  auto write = [&](std::optional<std::string> origin, auto edit) {
    auto txn = doc.write(std::move(origin));
    edit(txn);
  };
  auto must = [](std::expected<bool, std::string> r) { ASSERT_TRUE(r.has_value()) << r.error(); };
  std::vector<std::function<void()>> steps = {
      [&] { write("user", [&](WriteTxn& t) { t.insert_map(cells(t), "C1", {{"v", 1.0}}); }); },
      [&] { write("user", [&](WriteTxn& t) { t.insert_map(cells(t), "C1", {{"v", 2.0}}); }); },
      [&] { write(std::nullopt, [&](WriteTxn& t) { t.set(workbook, "x", "untracked"); }); },
      [&] { write("structure", [&](WriteTxn& t) { t.insert(rows(t), 1, {"rX"}); }); },
      [&] { must(undo.undo()); },
      [&] { must(undo.undo()); },
      [&] { must(undo.redo()); },
      [&] {
        undo.reset_last_change();
        clock.grouping = true;
        write("user", [&](WriteTxn& t) { t.insert_map(cells(t), "C2", {{"v", 5.0}}); });
        write("user", [&](WriteTxn& t) { t.set(workbook, "name", "n"); });
        clock.grouping = false;
        undo.reset_last_change();
      },
      [&] { must(undo.undo()); },
      [&] { must(undo.redo()); },
      [&] { apply_hex(doc, oracle_value(out, "remote")); },
      [&] { must(undo.undo()); },
      [&] { must(undo.undo()); },
      [&] { must(undo.undo()); },
      [&] { write("user", [&](WriteTxn& t) { ASSERT_TRUE(t.remove(rows(t), 0, 1).has_value()); }); },
      [&] { must(undo.undo()); },
      [&] { must(undo.redo()); },
  };
  std::vector<std::string> seen;
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    seen.push_back(std::to_string(i) + "|" + dump_roots(doc.read(), {"sheets", "workbook"}) + "|" +
                   std::to_string(undo.undo_depth()) + "|" + std::to_string(undo.redo_depth()));
  }
  EXPECT_EQ(seen, oracle_values(out, "after"));
  EXPECT_EQ(hex(doc.read().encode_state()), oracle_value(out, "state"));
}

TEST(YdocUndo, UndoFailsAtOnceWhileAnotherTransactionIsOpen) {
  Doc doc(2);
  GroupClock clock;
  UndoManager undo(doc, options(doc, clock));
  MapRef sheets = doc.root_map("sheets");
  doc.write("user").set(sheets, "a", 1.0);
  ASSERT_EQ(undo.undo_depth(), 1u);
  {
    auto held = doc.read();
    std::expected<bool, std::string> result;
    std::thread([&] { result = undo.undo(); }).join();
    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().find("is a document transaction active?"), std::string::npos);
  }
  EXPECT_EQ(undo.undo_depth(), 1u);
  EXPECT_EQ(undo.undo(), true);
  EXPECT_TRUE(doc.read().get(sheets, "a").absent());
  EXPECT_EQ(undo.redo_depth(), 1u);
  EXPECT_EQ(undo.undo(), false);  // empty stack: nothing to do
}

}  // namespace
}  // namespace zem::ydoc
