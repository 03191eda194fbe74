#include "domain-types/src/sheet_view_options_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(SplitDirection, "SplitDirection", {SplitDirection::horizontal, "horizontal"},
                   {SplitDirection::vertical, "vertical"}, {SplitDirection::both, "both"});
ZEM_JSON_RECORD(SplitViewConfig, "SplitViewConfig", field<&Self::direction>("direction"),
                field<&Self::horizontalPosition>("horizontalPosition"),
                field<&Self::verticalPosition>("verticalPosition"));
