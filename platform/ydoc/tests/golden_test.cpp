#include <gtest/gtest.h>

#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

TEST(YdocGolden, EmptyDocumentEncodesAsYjsDoes) {
  Doc doc(7);
  auto txn = doc.read();
  EXPECT_EQ(hex(txn.encode_state_vector()), "00");
  EXPECT_EQ(hex(txn.encode_state()), "0000");
}

TEST(YdocGolden, MapWritesEncodeByteForByte) {
  Doc doc(1);
  MapRef m = doc.root_map("m");
  doc.write().set(m, "k", 42.0);
  EXPECT_EQ(hex(doc.read().encode_state()), "010101002801016d016b017d2a00");
  doc.write().set(m, "k", "x");
  EXPECT_EQ(hex(doc.read().encode_state()), "010201002101016d016b01a80100017701780101010001");
}

// Deleted content is collected at commit: the map keeps its place as deleted
// content, its entry becomes a GC struct.
TEST(YdocGolden, DeletedMapIsCollectedAsYjsDoes) {
  Doc doc(7);
  MapRef m = doc.root_map("m");
  doc.write().insert_map(m, "c", {{"v", 1.0}});
  doc.write().remove(m, "c");
  EXPECT_EQ(hex(doc.read().encode_state()), "010207002101016d01630100010107010002");
}

TEST(YdocGolden, StateVectorListsClientsDescending) {
  EXPECT_EQ(hex(encode_state_vector({{300, 1}, {5, 1}, {2, 1}})), "03ac020105010201");
}

TEST(YdocGolden, StateVectorDecodingFollowsTheWireRules) {
  struct Case {
    std::string bytes;
    bool ok;
    StateVector expected;
  };
  const Case cases[] = {
      {"", false, {}},
      {"00", true, {}},
      {"000506", true, {}},          // bytes after the last entry are ignored
      {"02050105", false, {}},       // truncated
      {"020501050301", true, {{5, 3}}},  // a later entry replaces an earlier one
      {"ff", false, {}},
  };
  for (const Case& c : cases) {
    auto sv = decode_state_vector(unhex(c.bytes));
    EXPECT_EQ(sv.has_value(), c.ok) << c.bytes;
    if (sv && c.ok) {
      EXPECT_EQ(*sv, c.expected) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace zem::ydoc
