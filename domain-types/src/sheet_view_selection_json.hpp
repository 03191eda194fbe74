#pragma once

#include "domain-types/src/sheet_view_selection.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::SheetViewPane);
ZEM_JSON_OBJECT_CODEC(zem::domain::SheetViewSelection);
