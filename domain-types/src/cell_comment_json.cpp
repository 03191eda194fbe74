#include "domain-types/src/cell_comment_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

// Font name, size, colour, charset, family and scheme are written as null when absent.
ZEM_JSON_RECORD(d::RichTextRun, "RichTextRun", field<&Self::text>("text"),
                field<&Self::fontName>("fontName", dflt, null_absent),
                field<&Self::fontSize>("fontSize", dflt, null_absent), field<&Self::bold>("bold", dflt),
                field<&Self::italic>("italic", dflt), field<&Self::underline>("underline", dflt),
                field<&Self::strikethrough>("strikethrough", dflt), field<&Self::color>("color", dflt, null_absent),
                field<&Self::colorIndexed>("colorIndexed", dflt), field<&Self::colorTheme>("colorTheme", dflt),
                field<&Self::colorTint>("colorTint", dflt), field<&Self::charset>("charset", dflt, null_absent),
                field<&Self::family>("family", dflt, null_absent), field<&Self::scheme>("scheme", dflt, null_absent),
                field<&Self::vertAlign>("vertAlign", dflt), field<&Self::preserveSpace>("preserveSpace", dflt, omit_false));

ZEM_JSON_RECORD(d::CommentMention, "CommentMention", field<&Self::displayText>("displayText"),
                field<&Self::userId>("userId"), field<&Self::email>("email", dflt),
                field<&Self::startIndex>("startIndex"), field<&Self::length>("length"));

ZEM_JSON_UNIT_ENUM(d::CommentContentType, "CommentContentType", {d::CommentContentType::plain, "plain"},
                   {d::CommentContentType::mention, "mention"});
ZEM_JSON_UNIT_ENUM(d::CommentType, "CommentType", {d::CommentType::note, "note"},
                   {d::CommentType::threadedComment, "threadedComment"});
