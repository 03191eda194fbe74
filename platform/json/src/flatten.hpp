#pragma once

#include "platform/json/src/json_value.hpp"
#include "platform/json/src/outputs.hpp"

namespace zem::json {

// Flattening a value that has no members of its own: null adds nothing, an
// object merges, anything else fails with "can only flatten structs and maps (got {})".
bool flatten_value(const TextOut& out, JsonValue value, bool& first);
bool flatten_value(const ValueOut& out, JsonValue value);

}  // namespace zem::json
