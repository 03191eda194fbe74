#include "domain-types/src/snapshot_records_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::DataTableRegionDef, "DataTableRegionDef", field<&Self::sheet>("sheet"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"),
                field<&Self::rowInputRef>("rowInputRef"), field<&Self::colInputRef>("colInputRef"));
