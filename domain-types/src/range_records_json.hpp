#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "domain-types/src/cell_data.hpp"
#include "domain-types/src/range_records.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CellIdRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::RangePosRaw);

namespace zem::domain {

// A sheet snapshot's "cells".
std::expected<std::vector<CellData>, json::JsonError> cell_data_list_from_json_text(std::string_view text);
// A conditional format's "rangeIdentities"; null gives none.
std::expected<std::optional<std::vector<CellIdRange>>, json::JsonError> cell_id_ranges_from_json_text(
    std::string_view text);
// A rule's "ranges".
std::expected<std::vector<RangePosRaw>, json::JsonError> range_pos_list_from_json_text(std::string_view text);

}  // namespace zem::domain
