#pragma once

// The JSON form of the workbook an engine is built from: its sheets with
// their cells, and the records of snapshot_records_json.hpp.

#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "domain-types/src/cell_id_text_json.hpp"
#include "domain-types/src/snapshot_records_json.hpp"
#include "domain-types/src/workbook_snapshot.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellData);
ZEM_JSON_OBJECT_CODEC(zem::domain::SheetSnapshot);
ZEM_JSON_OBJECT_CODEC(zem::domain::WorkbookSnapshot);
