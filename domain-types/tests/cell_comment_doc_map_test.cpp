#include <gtest/gtest.h>

#include "domain-types/src/cell_comment_doc_map.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

TEST(CommentDocMap, NewThreadedCommentHasFourKeys) {
  CellComment c;
  c.id = "c1";
  c.cellRef = "B2";
  c.author = "Ann";
  EXPECT_EQ(entries_text(comment_to_doc_map(c)), "id='c1'\ncellRef='B2'\nauthor='Ann'\nresolved=null\n");
  EXPECT_EQ(comment_from_doc_map(through_document(comment_to_doc_map(c))), c);
}

TEST(CommentDocMap, RunsAndMentionsAsJsonText) {
  CellComment c;
  c.id = "c2";
  c.cellRef = "A1";
  c.author = "Bo";
  RichTextRun plain;
  plain.text = "hi";
  RichTextRun styled;
  styled.text = " there";
  styled.fontName = "Arial";
  styled.fontSize = 9.0;
  styled.bold = true;
  styled.colorTheme = 1;
  styled.colorTint = 0.5;
  styled.vertAlign = "superscript";
  styled.preserveSpace = true;
  c.runs = {plain, styled};
  c.mentions = {{"@Ann", "u1", std::nullopt, 0, 4}, {"@Bo", "u2", "bo@example.com", 5, 3}};
  c.resolved = true;
  c.threadId = "t";
  c.parentId = "p";
  c.createdAt = 1700000000000;
  c.commentType = CommentType::threadedComment;
  c.contentType = CommentContentType::mention;
  const DocEntries entries = comment_to_doc_map(c);
  EXPECT_EQ(*find_doc_entry(entries, "runs"),
            DocValue(R"([{"text":"hi","fontName":null,"fontSize":null,"bold":false,"italic":false,)"
                     R"("underline":false,"strikethrough":false,"color":null,"charset":null,"family":null,)"
                     R"("scheme":null},{"text":" there","fontName":"Arial","fontSize":9.0,"bold":true,)"
                     R"("italic":false,"underline":false,"strikethrough":false,"color":null,"colorTheme":1,)"
                     R"("colorTint":0.5,"charset":null,"family":null,"scheme":null,"vertAlign":"superscript",)"
                     R"("preserveSpace":true}])"));
  EXPECT_EQ(*find_doc_entry(entries, "mentions"),
            DocValue(R"([{"displayText":"@Ann","userId":"u1","startIndex":0,"length":4},)"
                     R"({"displayText":"@Bo","userId":"u2","email":"bo@example.com","startIndex":5,"length":3}])"));
  EXPECT_EQ(*find_doc_entry(entries, "commentType"), DocValue("threadedComment"));
  EXPECT_EQ(comment_from_doc_map(through_document(entries)), c);
}

TEST(CommentDocMap, NoteWithBoxSize) {
  CellComment note;
  note.id = "n";
  note.cellRef = "C3";
  note.author = "";
  note.commentType = CommentType::note;
  note.visible = false;
  note.noteHeight = 80.5;
  note.noteWidth = 144.0;
  note.shapeId = 1025;
  const DocEntries entries = comment_to_doc_map(note);
  EXPECT_EQ(entries_text(entries),
            "id='n'\ncellRef='C3'\nauthor=''\nresolved=null\nshapeId=1025\ncommentType='note'\nvisible=false\n"
            "noteHeight=80.5\nnoteWidth=144\n");
  EXPECT_EQ(comment_from_doc_map(through_document(entries)), note);
}

}  // namespace
}  // namespace zem::domain
