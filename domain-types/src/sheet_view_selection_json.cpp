#include "domain-types/src/sheet_view_selection_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(SheetViewPane, "SheetViewPane", {SheetViewPane::BottomLeft, "BottomLeft"},
                   {SheetViewPane::BottomRight, "BottomRight"}, {SheetViewPane::TopLeft, "TopLeft"},
                   {SheetViewPane::TopRight, "TopRight"});
ZEM_JSON_RECORD(SheetViewSelection, "SheetViewSelection", field<&Self::pane>("pane"),
                field<&Self::active_cell>("active_cell"), field<&Self::active_cell_id>("active_cell_id"),
                field<&Self::sqref>("sqref"));
