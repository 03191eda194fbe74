// Reading and writing through transactions, as the engine uses the document.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

TEST(YdocDocument, ClientIdsAreRandom32BitNumbers) {
  Doc a, b;
  EXPECT_LE(a.client_id(), 0xffffffffULL);
  EXPECT_NE(a.client_id(), b.client_id());
}

TEST(YdocDocument, ReadsInsideAWriteSeeItsOwnWrites) {
  Doc doc(1);
  auto txn = doc.write("user");
  MapRef wb = txn.root_map("workbook");
  ArrayRef order = txn.insert_array(wb, "sheetOrder");
  txn.insert(order, 0, {"b", "c"});
  txn.insert(order, 0, {"a"});
  txn.push(order, {"d"});
  ASSERT_TRUE(txn.remove(order, 1, 2).has_value());
  EXPECT_EQ(txn.length(order), 2u);
  EXPECT_EQ(*txn.get(order, 1).text(), "d");
  EXPECT_TRUE(txn.get(order, 2).absent());
  MapRef cell = txn.insert_map(wb, "cell", {{"v", 1.0}});
  txn.set(cell, "v", 2.0);
  EXPECT_EQ(txn.get(*txn.get(wb, "cell").map(), "v").number(), 2.0);
  Value old = txn.remove(cell, "v");
  EXPECT_EQ(old.number(), 2.0);
  EXPECT_TRUE(txn.get(cell, "v").absent());
  EXPECT_TRUE(txn.remove(cell, "never").absent());
}

TEST(YdocDocument, ReadersTellEveryKindApart) {
  Doc doc(1);
  MapRef m = doc.root_map("m");
  {
    auto txn = doc.write();
    txn.set(m, "number", -0.0);
    txn.set(m, "big", BigInt{5});
    txn.set(m, "bytes", Bytes{"x"});
    txn.set(m, "plain_array", AnyArray{1.0});
    txn.set(m, "flag", true);
    txn.insert_array(m, "shared_array");
    txn.insert_map(m, "shared_map");
  }
  auto txn = doc.read();
  EXPECT_TRUE(std::signbit(*txn.get(m, "number").number()));
  EXPECT_FALSE(txn.get(m, "big").number().has_value());
  EXPECT_TRUE(std::holds_alternative<Bytes>(txn.get(m, "bytes").plain()->value));
  EXPECT_FALSE(txn.get(m, "plain_array").array().has_value());
  EXPECT_TRUE(txn.get(m, "shared_array").array().has_value());
  EXPECT_TRUE(txn.get(m, "shared_map").map().has_value());
  EXPECT_EQ(txn.get(m, "flag").boolean(), true);
  EXPECT_EQ(txn.entries(m).size(), 7u);
}

// A handle kept to a map that was deleted and collected: writes through it are
// deleted at once and still name the map's original item, as in Yjs.
TEST(YdocDocument, WritesThroughAHandleToACollectedMapStayDeleted) {
  Doc doc(1);
  MapRef m = doc.root_map("m");
  MapRef kept{0};
  ArrayRef list{0};
  {
    auto txn = doc.write();
    list = txn.insert_array(m, "list");
    txn.push(list, {1.0});
    kept = txn.push_map(list, {{"v", 1.0}});
  }
  ASSERT_TRUE(doc.write().remove(list, 0, 2).has_value());  // the map's item merges into its neighbour
  doc.write().set(m, "y", 2.0);
  doc.write().set(kept, "w", 3.0);
  auto txn = doc.read();
  EXPECT_TRUE(txn.deleted(kept));
  EXPECT_TRUE(txn.get(kept, "w").absent());
  auto out = run_oracle({"apply", "m", hex(txn.encode_state())});
  EXPECT_EQ(oracle_value(out, "dump"), dump_roots(txn, {"m"}));
  EXPECT_EQ(oracle_value(out, "sv"), hex(txn.encode_state_vector()));
}

TEST(YdocDocument, ReservingRoomInAMapChangesNothingWrittenOrRead) {
  // Reserved before any key, with a few keys (still scanned), and past the scanned size.
  for (size_t written_first : {0, 3, 12}) {
    Doc plain(1), reserved(1);
    MapRef a = plain.root_map("m"), b = reserved.root_map("m");
    auto write = [](Doc& doc, MapRef map, size_t from, size_t to) {
      auto txn = doc.write();
      for (size_t i = from; i < to; ++i) txn.set(map, "k" + std::to_string(i % 20), double(i));
    };
    write(plain, a, 0, written_first);
    write(reserved, b, 0, written_first);
    reserved.write().reserve(b, 40);
    write(plain, a, written_first, 30);
    write(reserved, b, written_first, 30);
    auto pt = plain.read();
    auto rt = reserved.read();
    EXPECT_EQ(hex(rt.encode_state()), hex(pt.encode_state())) << written_first;
    EXPECT_EQ(dump_roots(rt, {"m"}), dump_roots(pt, {"m"})) << written_first;
    EXPECT_EQ(rt.get(b, "k7").number(), 27.0) << written_first;
    EXPECT_TRUE(rt.get(b, "k20").absent()) << written_first;
  }
}

class Squares final : public AnySequence {
 public:
  Any at(uint64_t index) const override { return "v" + std::to_string(index * index); }
};

TEST(YdocDocument, ComputedValuesEncodeAndEditAsTheSameValuesWrittenPlainly) {
  const auto squares = std::make_shared<const Squares>();
  auto plain_values = [&](uint64_t first, uint32_t count) {
    std::vector<Any> values;
    for (uint32_t k = 0; k < count; ++k) values.push_back(squares->at(first + k));
    return values;
  };
  Doc plain(1), computed(1);
  MapRef pm = plain.root_map("m"), cm = computed.root_map("m");
  ArrayRef a = plain.write().insert_array(pm, "list");
  ArrayRef b = computed.write().insert_array(cm, "list");
  // Each step runs in its own transaction on both documents: a run, a run
  // that continues it (merged), an insertion inside (split), a removal across.
  auto run = [&](uint32_t index, uint64_t first, uint32_t count) {
    return [=, &plain_values, &squares](WriteTxn& t, ArrayRef l, bool computed) {
      computed ? t.insert_computed(l, index, squares, first, count) : t.insert(l, index, plain_values(first, count));
    };
  };
  const std::vector<std::function<void(WriteTxn&, ArrayRef, bool)>> steps = {
      run(0, 10, 50),
      run(50, 60, 5),
      [&](WriteTxn& t, ArrayRef l, bool) { t.insert(l, 7, {Any(1.5)}); },
      [&](WriteTxn& t, ArrayRef l, bool) { ASSERT_TRUE(t.remove(l, 20, 10)); },
      run(3, 0, 4),
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    {
      auto pt = plain.write();
      steps[i](pt, a, false);
      auto ct = computed.write();
      steps[i](ct, b, true);
    }
    auto pt = plain.read();
    auto ct = computed.read();
    EXPECT_EQ(hex(ct.encode_state()), hex(pt.encode_state())) << i;
    EXPECT_EQ(dump_roots(ct, {"m"}), dump_roots(pt, {"m"})) << i;
  }
  // A replica built from the encoded state holds plain values alike.
  Doc replica(2);
  apply_hex(replica, hex(computed.read().encode_state()));
  EXPECT_EQ(dump_roots(replica.read(), {"m"}), dump_roots(plain.read(), {"m"}));
}

TEST(YdocDocument, ReadersShareTheDocumentAndWritersWaitForThem) {
  Doc doc(1);
  MapRef m = doc.root_map("m");
  doc.write().set(m, "n", 0.0);
  // Two readers that each wait, inside their read, for the other one to be inside too.
  std::atomic<int> inside{0};
  auto reader = [&] {
    auto txn = doc.read();
    ++inside;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (inside < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(inside.load(), 2);
  };
  std::thread first(reader), second(reader);
  first.join();
  second.join();

  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!stop) {
        auto txn = doc.read();
        double n = *txn.get(m, "n").number();
        std::this_thread::yield();
        EXPECT_EQ(*txn.get(m, "n").number(), n);  // no write lands inside a read
      }
    });
  }
  for (int i = 1; i <= 200; ++i) doc.write().set(m, "n", double(i));
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(doc.read().get(m, "n").number(), 200.0);
}

}  // namespace
}  // namespace zem::ydoc
