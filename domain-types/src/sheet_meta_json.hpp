#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "domain-types/src/sheet_meta.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::TrailingColRange);

namespace zem::domain {

std::expected<std::vector<TrailingColRange>, json::JsonError> trailing_col_ranges_from_json(std::string_view text);

}  // namespace zem::domain
