#pragma once

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/range_schema.hpp"
#include "domain-types/src/recalc_result_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::IdentityRangeSchemaRef);
ZEM_JSON_OBJECT_CODEC(zem::domain::SchemaConstraints);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangeSchemaDefinition);
ZEM_JSON_OBJECT_CODEC(zem::domain::SchemaMessage);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangeSchemaUi);
ZEM_JSON_CODEC(zem::domain::SchemaEnforcement);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangeSchema);

namespace zem::domain {

// A range schema in its sheet's "rangeSchemas" map: "id", "createdAt" and
// "enforcement" plain, "ranges", "schema" and "ui" as JSON text ("ui" only
// when present). Reading leaves the default of each key that is missing or
// does not read.
DocEntries range_schema_to_doc_map(const RangeSchema& schema);
RangeSchema range_schema_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
