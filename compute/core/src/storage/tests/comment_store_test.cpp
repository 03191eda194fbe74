#include <gtest/gtest.h>

#include "compute/core/src/storage/src/features/comment_store.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"

namespace zem::core::store {
namespace {

using domain::CellComment;
using domain::DocEntries;

std::optional<CellComment> read(DocEntries entries) {
  FeatureDoc d(1, 1);
  const ydoc::MapRef map = d.put_map("comments", "c", std::move(entries));
  return read_comment(d.doc().read(), map);
}

TEST(CommentStore, OnlyCellRefIsRequired) {
  auto bare = read({{"cellRef", "A1"}});
  ASSERT_TRUE(bare.has_value());
  CellComment expected;
  expected.cellRef = "A1";
  EXPECT_EQ(*bare, expected);
  EXPECT_FALSE(read({{"id", "c1"}, {"cellRef", 4.0}, {"author", "Ann"}, {"content", "x"}}).has_value());
  EXPECT_FALSE(read({{"id", "c1"}}).has_value());
}

TEST(CommentStore, EachKeyFallsBackOnItsOwn) {
  struct Case {
    const char* key;
    ydoc::Any stored;
    std::function<bool(const CellComment&)> holds;
  };
  const Case cases[] = {
      {"contentType", "Mention", [](const CellComment& c) { return !c.contentType; }},
      {"contentType", "mention",
       [](const CellComment& c) { return c.contentType == domain::CommentContentType::mention; }},
      {"commentType", "threadedcomment", [](const CellComment& c) { return !c.commentType; }},
      {"commentType", "threadedComment",
       [](const CellComment& c) { return c.commentType == domain::CommentType::threadedComment; }},
      {"runs", R"({"text":"a"})", [](const CellComment& c) { return c.runs.empty(); }},
      {"runs", R"([{"text":"a"},{"bold":1}])", [](const CellComment& c) { return c.runs.empty(); }},
      {"runs", R"([{"text":"a","bold":true}])",
       [](const CellComment& c) { return c.runs.size() == 1 && c.runs[0].bold && c.runs[0].text == "a"; }},
      {"mentions", "[1]", [](const CellComment& c) { return c.mentions.empty(); }},
      {"createdAt", 1.5e20, [](const CellComment& c) { return c.createdAt == 18446744073709551615ull; }},
      {"createdAt", -1.0, [](const CellComment& c) { return c.createdAt == 0u; }},
      {"createdAt", "2024-01-01", [](const CellComment& c) { return !c.createdAt; }},
      {"modifiedAt", 12.9, [](const CellComment& c) { return c.modifiedAt == 12u; }},
      {"shapeId", 5e12, [](const CellComment& c) { return c.shapeId == 4294967295u; }},
      {"resolved", "true", [](const CellComment& c) { return !c.resolved; }},
      {"visible", false, [](const CellComment& c) { return c.visible == false; }},
      {"noteWidth", 0.0, [](const CellComment& c) { return c.noteWidth == 0.0; }},
      {"parentId", 3.0, [](const CellComment& c) { return !c.parentId; }},
  };
  for (const Case& c : cases) {
    auto comment = read({{"id", "c1"}, {"cellRef", "B2"}, {"author", "Ann"}, {c.key, c.stored}});
    ASSERT_TRUE(comment.has_value()) << c.key;
    EXPECT_TRUE(c.holds(*comment)) << c.key;
    EXPECT_EQ(comment->author, "Ann") << c.key;
  }
}

TEST(CommentStore, SheetListingSkipsWhatIsNoComment) {
  FeatureDoc d(1, 1);
  d.put_map("comments", "a", {{"id", "a"}, {"cellRef", "A1"}});
  d.put("comments", "text", "not a map");
  d.put_map("comments", "b", {{"id", "b"}});
  d.put_map("comments", "c", {{"id", "c"}, {"cellRef", "C3"}, {"parentId", "a"}});
  const auto txn = d.doc().read();
  auto map = sheet_comments_map(txn, d.sheets(), d.hex());
  ASSERT_TRUE(map.has_value());
  const auto comments = read_sheet_comments(txn, *map);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0].id, "a");
  EXPECT_EQ(comments[1].parentId, "a");
  EXPECT_FALSE(sheet_comments_map(txn, d.sheets(), id_text(0x99)).has_value());
}

}  // namespace
}  // namespace zem::core::store
