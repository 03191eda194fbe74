#include "domain-types/src/snapshot_records_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::PivotTableDef, "PivotTableDef", field<&Self::name>("name"), field<&Self::sheet>("sheet"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"),
                field<&Self::firstDataRow>("firstDataRow"), field<&Self::firstDataCol>("firstDataCol"),
                field<&Self::dataFieldNames>("dataFieldNames"), field<&Self::cacheFieldNames>("cacheFieldNames"),
                field<&Self::rowFieldIndices>("rowFieldIndices"), field<&Self::colFieldIndices>("colFieldIndices"),
                field<&Self::dataOnRows>("dataOnRows", dflt));
