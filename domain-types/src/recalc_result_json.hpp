#pragma once

// The JSON form of a recalculation's result: every list always written,
// absent members and an empty "oldValues" left out.

#include <string>

#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/value_kind.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::ValueKind);
ZEM_JSON_CODEC(zem::domain::ValidationCode);
ZEM_JSON_CODEC(zem::domain::ValidationSeverity);
ZEM_JSON_OBJECT_CODEC(zem::domain::ValidationIssue);
ZEM_JSON_OBJECT_CODEC(zem::domain::ValidationAnnotation);
ZEM_JSON_OBJECT_CODEC(zem::domain::ChangedCell);
ZEM_JSON_OBJECT_CODEC(zem::domain::ProjectionCell);
ZEM_JSON_OBJECT_CODEC(zem::domain::ProjectionChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::RecalcCellError);
ZEM_JSON_OBJECT_CODEC(zem::domain::RecalcMetrics);
ZEM_JSON_OBJECT_CODEC(zem::domain::RecalcResult);

namespace zem::domain {

// The compact JSON text of a result. Writing a result cannot fail: every
// member has a form for every value.
std::string serialize_recalc_result(const RecalcResult& result);

}  // namespace zem::domain
