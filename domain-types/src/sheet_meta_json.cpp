#include "domain-types/src/sheet_meta_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

// Flags are written only when set, as the import stores them.
ZEM_JSON_RECORD(TrailingColRange, "TrailingColRange", field<&Self::min>("min"), field<&Self::max>("max"),
                field<&Self::width>("width"), field<&Self::customWidth>("customWidth", dflt, omit_false),
                field<&Self::hidden>("hidden", dflt, omit_false), field<&Self::bestFit>("bestFit", dflt, omit_false),
                field<&Self::collapsed>("collapsed", dflt, omit_false), field<&Self::styleId>("styleId"));

std::expected<std::vector<TrailingColRange>, zem::json::JsonError> zem::domain::trailing_col_ranges_from_json(
    std::string_view text) {
  return json::from_json_str<std::vector<TrailingColRange>>(text);
}
