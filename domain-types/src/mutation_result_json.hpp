#pragma once

// The JSON form of a changing operation's result: "recalc" first, then each
// change list that is not empty, then the optional members that are present.

#include <string>

#include "domain-types/src/floating_object_json.hpp"
#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/query_records_json.hpp"
#include "domain-types/src/recalc_result_json.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_CODEC(zem::domain::ChangeKind);
ZEM_JSON_CODEC(zem::domain::ChangeAxis);
ZEM_JSON_CODEC(zem::domain::SheetChangeField);
ZEM_JSON_CODEC(zem::domain::StructureChangeType);
ZEM_JSON_OBJECT_CODEC(zem::domain::ObjectUpdated);
ZEM_JSON_OBJECT_CODEC(zem::domain::FloatingObjectChangeKind);
ZEM_JSON_OBJECT_CODEC(zem::domain::PropertyChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::DimensionChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::MergeChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::VisibilityChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::CellChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::FilterChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::TableChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::SheetChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::SettingsChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::CfChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::NamedRangeChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::GroupingChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::SortingChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::StructureChangeEntry);
ZEM_JSON_OBJECT_CODEC(zem::domain::FloatingObjectChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::PivotChange);
ZEM_JSON_OBJECT_CODEC(zem::domain::MutationResult);

namespace zem::domain {

// Appends the compact text of the result; on failure the buffer is left as it was.
std::expected<void, json::JsonError> serialize_mutation_result(const MutationResult& result, std::string& out);

}  // namespace zem::domain
