#pragma once

// A cell note or threaded comment: one record for both kinds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zem::domain {

// One run of formatted comment text.
struct RichTextRun {
  std::string text;
  std::optional<std::string> fontName;
  std::optional<double> fontSize;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::optional<std::string> color;
  std::optional<std::uint32_t> colorIndexed;
  std::optional<std::uint32_t> colorTheme;
  std::optional<double> colorTint;
  std::optional<std::uint32_t> charset;
  std::optional<std::uint32_t> family;
  std::optional<std::string> scheme;
  std::optional<std::string> vertAlign;
  bool preserveSpace = false;

  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// A mention's place in the comment text.
struct CommentMention {
  std::string displayText;
  std::string userId;
  std::optional<std::string> email;
  std::uint32_t startIndex = 0;
  std::uint32_t length = 0;

  friend bool operator==(const CommentMention&, const CommentMention&) = default;
};

enum class CommentContentType : unsigned char { plain, mention };
enum class CommentType : unsigned char { note, threadedComment };

struct CellComment {
  std::string id;
  std::string cellRef;
  std::string author;
  std::optional<std::string> authorId;
  std::optional<std::string> authorEmail;
  std::optional<std::uint64_t> createdAt;
  std::optional<std::uint64_t> modifiedAt;
  std::vector<RichTextRun> runs;
  std::optional<std::string> content;
  std::optional<std::string> threadId;
  std::optional<std::string> parentId;
  std::optional<bool> resolved;
  std::optional<std::string> personId;
  std::optional<std::string> timestamp;
  std::optional<std::string> xrUid;
  std::optional<std::uint32_t> shapeId;
  std::optional<std::string> extLstXml;
  std::optional<CommentContentType> contentType;
  std::vector<CommentMention> mentions;
  std::optional<CommentType> commentType;
  std::optional<bool> visible;
  std::optional<double> noteHeight;
  std::optional<double> noteWidth;

  friend bool operator==(const CellComment&, const CellComment&) = default;
};

}  // namespace zem::domain
