#pragma once

#include <expected>
#include <string_view>

#include "domain-types/src/cell_requests.hpp"
#include "domain-types/src/sign_check_json.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::A1CellRef);
ZEM_JSON_OBJECT_CODEC(zem::domain::A1RangeRef);
ZEM_JSON_OBJECT_CODEC(zem::domain::BatchCellInput);
ZEM_JSON_OBJECT_CODEC(zem::domain::BatchRangeRequest);
ZEM_JSON_OBJECT_CODEC(zem::domain::CellEdit);
ZEM_JSON_OBJECT_CODEC(zem::domain::RecalcOptions);
ZEM_JSON_OBJECT_CODEC(zem::domain::Viewport);

namespace zem::domain {

std::expected<A1CellRef, json::JsonError> deserialize_a1_cell_ref(std::string_view text);
std::expected<Viewport, json::JsonError> deserialize_viewport(std::string_view text);

}  // namespace zem::domain
