#pragma once

#include <expected>
#include <string_view>

#include "domain-types/src/sheet_storage_records.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::StoredMerge);
ZEM_JSON_OBJECT_CODEC(zem::domain::SheetProtection);

namespace zem::domain {

std::expected<StoredMerge, json::JsonError> stored_merge_from_str(std::string_view text);
std::expected<SheetProtection, json::JsonError> sheet_protection_from_str(std::string_view text);

}  // namespace zem::domain
