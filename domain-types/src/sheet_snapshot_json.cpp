#include "domain-types/src/workbook_snapshot_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::SheetSnapshot, "SheetSnapshot", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::rows>("rows"), field<&Self::cols>("cols"), field<&Self::cells>("cells"));
