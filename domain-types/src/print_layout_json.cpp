#include "domain-types/src/print_layout_json.hpp"

#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(PrintRange, "PrintRange", field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));
ZEM_JSON_RECORD(PrintTitles, "PrintTitles", field<&Self::repeatRows>("repeatRows"),
                field<&Self::repeatCols>("repeatCols"));
ZEM_JSON_RECORD(PageBreakEntry, "PageBreakEntry", field<&Self::id>("id"), field<&Self::min>("min", dflt, omit_default),
                field<&Self::max>("max"), field<&Self::manual>("manual", dflt), field<&Self::pt>("pt", dflt, omit_false));
