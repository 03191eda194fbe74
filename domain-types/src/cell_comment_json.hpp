#pragma once

#include "domain-types/src/cell_comment.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::RichTextRun);
ZEM_JSON_OBJECT_CODEC(zem::domain::CommentMention);
ZEM_JSON_CODEC(zem::domain::CommentContentType);
ZEM_JSON_CODEC(zem::domain::CommentType);
