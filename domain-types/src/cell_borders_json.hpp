#pragma once

#include "domain-types/src/cell_borders.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellBorderSide);
ZEM_JSON_OBJECT_CODEC(zem::domain::CellBorders);
ZEM_JSON_CODEC(zem::domain::BorderLineStyle);
