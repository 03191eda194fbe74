#pragma once

#include "domain-types/src/print_layout.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::PrintRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::PrintTitles);
ZEM_JSON_OBJECT_CODEC(zem::domain::PageBreakEntry);
