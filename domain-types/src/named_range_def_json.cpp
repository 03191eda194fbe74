#include "domain-types/src/snapshot_records_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::NamedRangeDef, "NamedRangeDef", field<&Self::name>("name"), field<&Self::scope>("scope"),
                field<&Self::refers_to>("refers_to"), field<&Self::raw_expression>("raw_expression"));
