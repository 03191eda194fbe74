// Documents exchanged with the Yjs package: both sides must read the same
// content and, where Yjs defines the bytes, encode the same bytes.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

std::string state_hex(Doc& doc) { return hex(doc.read().encode_state()); }

struct BuiltCase {
  std::string name;
  std::string roots;
  bool single_document;
};

// Test lists and reports show the case by name, not by its bytes.
void PrintTo(const BuiltCase& c, std::ostream* out) { *out << c.name; }

class YdocFromYjs : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(YdocFromYjs, ReadsAndReencodesWhatYjsWrote) {
  const BuiltCase& c = GetParam();
  auto out = run_oracle({"build", c.name, c.roots});
  Doc doc(999);
  auto states = oracle_values(out, "state");
  for (const auto& s : states) apply_hex(doc, s);
  std::vector<std::string> roots;
  for (size_t at = 0, next; at <= c.roots.size(); at = next + 1) {
    next = c.roots.find(',', at);
    if (next == std::string::npos) next = c.roots.size();
    roots.push_back(c.roots.substr(at, next - at));
  }
  EXPECT_EQ(dump_roots(doc.read(), roots), oracle_value(out, "dump"));
  if (c.single_document) {
    EXPECT_EQ(state_hex(doc), states.front());
  }
  // Yjs reading our encoding gets the same document and the same bytes back.
  auto back = run_oracle({"apply", c.roots, state_hex(doc)});
  EXPECT_EQ(oracle_value(back, "dump"), oracle_value(out, "dump"));
  EXPECT_EQ(oracle_value(back, "state"), state_hex(doc));
  EXPECT_EQ(oracle_value(back, "sv"), hex(doc.read().encode_state_vector()));
}

INSTANTIATE_TEST_SUITE_P(Cases, YdocFromYjs,
                         ::testing::Values(BuiltCase{"values", "m", true}, BuiltCase{"foreign", "sheets", true},
                                           BuiltCase{"concurrent", "m", false}),
                         [](const auto& info) { return info.param.name; });

TEST(YdocToYjs, YjsReadsEveryValueKindWeWrite) {
  Doc doc(1);
  MapRef m = doc.root_map("m");
  {
    auto txn = doc.write();
    txn.set(m, "int", 42.0);
    txn.set(m, "big31", 2147483648.0);
    txn.set(m, "f32", 1.5);
    txn.set(m, "f64", 0.1);
    txn.set(m, "negzero", -0.0);
    txn.set(m, "nan", std::numeric_limits<double>::quiet_NaN());
    txn.set(m, "inf", std::numeric_limits<double>::infinity());
    txn.set(m, "bigint", BigInt{1LL << 40});
    txn.set(m, "bytes", Bytes{"\x01\x02"});
    txn.set(m, "null", Null{});
    txn.set(m, "undef", Undefined{});
    txn.set(m, "astral", "\xf0\x9f\x98\x80" "a");
    txn.set(m, "plain", make_any_map({{"b", 1.0}, {"1", AnyArray{true, Null{}, "x"}}}));
    MapRef cell = txn.insert_map(m, "cell", {{"v", 3.0}, {"t", "text"}});
    ArrayRef list = txn.insert_array(cell, "list");
    txn.push(list, {1.0, 2.0, 3.0});
    txn.insert(list, 1, {"a", Bytes{"z"}, "b"});
    txn.push_map(list, {{"deep", true}});
    ASSERT_TRUE(txn.remove(list, 0, 2).has_value());
  }
  {
    auto txn = doc.write();
    txn.set(m, "int", 43.0);
    txn.remove(m, "null");
    ArrayRef list = *txn.get(*txn.get(m, "cell").map(), "list").array();
    EXPECT_FALSE(txn.remove(list, 10, 1).has_value());
  }
  auto out = run_oracle({"apply", "m", state_hex(doc)});
  EXPECT_EQ(oracle_value(out, "dump"), dump_roots(doc.read(), {"m"}));
  EXPECT_EQ(oracle_value(out, "state"), state_hex(doc));
}

// An append finds the list's end without walking the list; it must still go
// after the last live item, as in Yjs, whatever was deleted or merged behind it.
TEST(YdocToYjs, AppendsLandWhereYjsPutsThem) {
  Doc doc(7);
  MapRef m = doc.root_map("m");
  ArrayRef list;
  auto append = [&](WriteTxn& txn, std::vector<Any> values) { txn.insert(list, txn.length(list), std::move(values)); };
  {
    auto txn = doc.write();
    list = txn.insert_array(m, "list");
    for (int i = 0; i < 5; ++i) append(txn, {"a" + std::to_string(i)});
  }
  {
    auto txn = doc.write();
    ASSERT_TRUE(txn.remove(list, 3, 2).has_value());
    append(txn, {"b"});
  }
  {
    auto txn = doc.write();
    txn.push(list, {"c", "d"});
    ASSERT_TRUE(txn.remove(list, txn.length(list) - 1, 1).has_value());
    txn.insert_map(list, txn.length(list), {{"k", 1.0}});
  }
  {
    auto txn = doc.write();
    ASSERT_TRUE(txn.remove(list, 0, txn.length(list)).has_value());
    append(txn, {"e"});
    txn.insert(list, 0, {"f"});
    append(txn, {"g"});
  }
  EXPECT_EQ(state_hex(doc), oracle_value(run_oracle({"appends"}), "state"));
}

// The delete set is kept as items are deleted, not gathered when encoding:
// deletions in any order, joining and splitting ranges, overwritten keys and
// collected maps must still encode as Yjs encodes them, in full states and diffs.
TEST(YdocToYjs, DeleteSetFollowsDeletionsInAnyOrder) {
  Doc doc(9);
  MapRef m = doc.root_map("m");
  ArrayRef list;
  {
    auto txn = doc.write();
    list = txn.insert_array(m, "list");
    for (int i = 0; i < 12; ++i) txn.push(list, {double(i)});
    txn.insert_map(m, "gone", {{"v", 1.0}, {"w", 2.0}});
  }
  // Positions in the live list at the time of each removal.
  for (auto [index, count] : std::vector<std::pair<uint32_t, uint32_t>>{{6, 1}, {2, 1}, {4, 1}, {2, 2}, {0, 1}, {4, 2}}) {
    auto txn = doc.write();
    ASSERT_TRUE(txn.remove(list, index, count).has_value());
  }
  const StateVector before_edit = doc.read().state_vector();
  Doc replica(10);
  apply_hex(replica, state_hex(doc));
  {
    auto txn = doc.write();
    txn.set(m, "k", 1.0);
    txn.set(m, "k", 2.0);
    txn.remove(m, "gone");
  }
  auto out = run_oracle({"apply", "m", state_hex(doc)});
  EXPECT_EQ(oracle_value(out, "dump"), dump_roots(doc.read(), {"m"}));
  EXPECT_EQ(oracle_value(out, "state"), state_hex(doc));
  // A replica lacking only the last edit gets it, and with it the whole delete set.
  apply_hex(replica, hex(doc.read().encode_diff(before_edit)));
  EXPECT_EQ(state_hex(replica), state_hex(doc));
}

// Deleted content is deleted on arrival, as Yjs has it, even when the
// update's delete set does not name it: a later encoding must name it.
TEST(YdocFromYjs, DeletedContentArrivesDeleted) {
  // Client 5 sets root "m" key "k" to one deleted element; no delete set.
  const std::string update = "010105002101016d016b0100";
  Doc doc(1);
  apply_hex(doc, update);
  EXPECT_EQ(state_hex(doc), oracle_value(run_oracle({"apply", "m", update}), "state"));
}

TEST(YdocConcurrency, ReplicasConvergeAsYjsDoes) {
  Doc a(100), b(200);
  for (Doc* d : {&a, &b}) {
    auto txn = d->write();
    MapRef m = txn.root_map("m");
    txn.set(m, "k", "base");
    txn.insert_array(m, "list");
  }
  std::string sa = state_hex(a), sb = state_hex(b);
  apply_hex(a, sb);
  apply_hex(b, sa);
  {
    auto txn = a.write();
    MapRef m = txn.root_map("m");
    txn.set(m, "k", "fromA");
    txn.insert(*txn.get(m, "list").array(), 0, {"a1", "a2"});
    txn.insert_map(m, "cell", {{"v", 1.0}});
  }
  {
    auto txn = b.write();
    MapRef m = txn.root_map("m");
    txn.set(m, "k", "fromB");
    txn.insert(*txn.get(m, "list").array(), 0, {"b1"});
    txn.insert_map(m, "cell", {{"v", 2.0}});
    txn.remove(m, "k");
  }
  auto sv_a = a.read().state_vector();
  auto diff_for_a = b.read().encode_diff(sv_a);
  auto sv_b = b.read().state_vector();
  auto diff_for_b = a.read().encode_diff(sv_b);
  apply_hex(a, hex(diff_for_a));
  apply_hex(b, hex(diff_for_b));
  auto expected = oracle_value(run_oracle({"build", "concurrent", "m"}), "dump");
  EXPECT_EQ(dump_roots(a.read(), {"m"}), expected);
  EXPECT_EQ(dump_roots(b.read(), {"m"}), expected);
  // One document's read at a time: a thread holding two reads can deadlock
  // against writers waiting on both.
  sv_b = b.read().state_vector();
  EXPECT_EQ(a.read().state_vector(), sv_b);
  EXPECT_EQ(state_hex(a), state_hex(b));
  // Nothing left to send but the delete set, which every diff carries.
  EXPECT_EQ(hex(a.read().encode_diff(sv_b)).substr(0, 2), "00");
}

TEST(YdocDelivery, OutOfOrderDuplicatedAndMergedUpdatesConverge) {
  auto out = run_oracle({"sequence"});
  auto updates = oracle_values(out, "update");
  std::string expected = oracle_value(out, "dump");
  ASSERT_EQ(updates.size(), 6u);

  Doc reversed(50);
  for (size_t i = updates.size(); i-- > 1;) {
    apply_hex(reversed, updates[i]);
    EXPECT_EQ(hex(reversed.read().encode_state_vector()), "00");
    EXPECT_EQ(dump_roots(reversed.read(), {"m"}), "m=M{};");
  }
  apply_hex(reversed, updates[0]);
  EXPECT_EQ(dump_roots(reversed.read(), {"m"}), expected);

  Doc twice(51);
  for (const auto& u : updates) apply_hex(twice, u);
  std::string state = state_hex(twice);
  for (const auto& u : updates) apply_hex(twice, u);
  EXPECT_EQ(state_hex(twice), state);
  EXPECT_EQ(dump_roots(twice.read(), {"m"}), expected);

  Doc merged(52);
  apply_hex(merged, oracle_value(out, "merged"));
  apply_hex(merged, updates[3]);
  apply_hex(merged, updates[1]);
  apply_hex(merged, updates[5]);
  EXPECT_EQ(dump_roots(merged.read(), {"m"}), expected);
  EXPECT_EQ(state_hex(merged), state);
}

}  // namespace
}  // namespace zem::ydoc
