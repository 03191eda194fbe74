#pragma once

// A cell identity's JSON form: a string, read and written as it stands.

#include "domain-types/src/cell_id_text.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::CellIdText);
